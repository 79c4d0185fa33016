// The board screens on the real "Menu" scene: the UI pass of the board screen with its full HUD over a board
// of nine open places (with its draw calls), and one frame of the lucky wheel while it spins.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "bench/game_scene.h"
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

// The shared fresh engine with the local clock fixed.
void FreshEngine() {
  bench_support::FreshEngine("boardscreensbench");
  engine::Clock::SetFixedLocal(1772452800);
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
  state.counters["drawCalls"] = static_cast<double>(bench_support::UiDrawCalls());
  state.counters["commands"] = static_cast<double>(engine::UiBatch::CommandCount());
  engine::Application::Get().ResetForTests();
}
BENCHMARK(BM_BoardScreenDrawList)->Unit(benchmark::kMicrosecond);

// One frame of the spin loop, out of line so a profiler can collect just the measured frames
// (valgrind --tool=callgrind --toggle-collect='*WheelFrame*').
[[gnu::noinline]] void WheelFrame(engine::Application& app) { app.Step(1); }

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
    WheelFrame(app);
  }
  engine::Application::Get().ResetForTests();
}
BENCHMARK(BM_WheelSpinFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
