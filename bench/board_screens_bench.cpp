// The board screens on the real "Menu" scene: the UI pass of the board screen with its full HUD over a board
// of nine open places (with its draw calls), and one frame of the lucky wheel while it spins.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "data/game_data_dao.h"
#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/render/ui_batch.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/prefs.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/input/input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_module.h"
#include "ui/screens/merged.h"
#include "ui/screens/wheel.h"
#include "ui/widgets/display_wheel.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::Controller;

void FreshEngine() {
  static const std::string dir = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "slopemerge-boardscreensbench-XXXXXX").string();
    return std::string(mkdtemp(templ.data()) ? templ : "");
  }();
  engine::Resources::SetRoots({SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR});
  engine::DataDirectory::Set(dir);
  engine::Prefs::ResetForTests(dir);
  engine::Random::Seed(12345);
  engine::Clock::SetFixedLocal(1772452800);
  engine::Application& app = engine::Application::Get();
  app.ResetForTests();
  app.SetFrameSecondsOverride(1.0f / 60.0f);
  engine::Input::SetScreen(1080, 1920, 420);
}

// A mid-game board: player level 6 (nine places, wheel and shop tip), six balls, the board screen shown.
bool LoadBoard() {
  Controller& c = Controller::Get();
  Quarno::GameDataModel& r = c.dao->dataModel;
  r.playerLevel = 6;
  r.freeWheelCount = 1;
  r.nextWheelCountRecove = 0;
  r.diamond = 500;
  if (!engine::SceneManager::LoadSceneNow("Menu").empty()) return false;
  engine::Application& app = engine::Application::Get();
  for (int i = 0; i < 600 && c.state != AppState::MERGED; ++i) app.Step(1);
  auto* board = Quarno::Board::ParkingManager::Instance();
  if (c.state != AppState::MERGED || !board) return false;
  for (int level : {1, 2, 3, 3, 5, 6}) board->BuyNewBallByAd(level);
  app.Step(30);
  return true;
}

size_t UiDrawCalls() {
  size_t calls = 0;
  const engine::UiBatch::Command* last = nullptr;
  for (const auto& c : engine::UiBatch::commands()) {
    const bool merges = last && c.kind == engine::UiBatch::Command::TRIANGLES &&
                        last->kind == engine::UiBatch::Command::TRIANGLES && c.texture == last->texture &&
                        c.clipped == last->clipped &&
                        (!c.clipped || (c.clip.x == last->clip.x && c.clip.y == last->clip.y &&
                                        c.clip.width == last->clip.width && c.clip.height == last->clip.height));
    if (!merges) ++calls;
    last = &c;
  }
  return calls;
}

// One frame's UI pass (layout, draw list, submission) of the board screen with its full HUD over the board.
void BM_BoardScreenDrawList(benchmark::State& state) {
  FreshEngine();
  if (!LoadBoard()) {
    state.SkipWithError("the board scene did not reach MERGED");
    return;
  }
  for (auto _ : state) {
    engine::UiLayout::Run();
    engine::UiModule::BuildDrawList();
    engine::UiModule::Submit();
  }
  state.counters["drawCalls"] = static_cast<double>(UiDrawCalls());
  state.counters["commands"] = static_cast<double>(engine::UiBatch::CommandCount());
  engine::Application::Get().ResetForTests();
}
BENCHMARK(BM_BoardScreenDrawList)->Unit(benchmark::kMicrosecond);

// One whole frame of the board scene while the wheel spins (the disc's turn, the countdown text, the board's
// own step and the UI pass). A spin lasts under five seconds, so a new one starts whenever one lands.
void BM_WheelSpinFrame(benchmark::State& state) {
  FreshEngine();
  if (!LoadBoard()) {
    state.SkipWithError("the board scene did not reach MERGED");
    return;
  }
  Controller& c = Controller::Get();
  auto* wheel = dynamic_cast<Quarno::Application::Screens::Wheel*>(c.mergedController->screens.wheel.Get());
  if (!wheel) {
    state.SkipWithError("no wheel screen");
    return;
  }
  engine::Application& app = engine::Application::Get();
  wheel->Show();
  app.Step(30);
  auto* disc = wheel->wheel.Get();
  for (auto _ : state) {
    if (!disc->Spinning()) {
      state.PauseTiming();
      c.dao->dataModel.diamond = 500;
      wheel->OnAction1();
      state.ResumeTiming();
    }
    app.Step(1);
  }
  engine::Application::Get().ResetForTests();
}
BENCHMARK(BM_WheelSpinFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
