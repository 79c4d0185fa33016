// The run screens on the real scene: showing the finish screen with its rewards (the busiest run screen), and
// the UI draw list of the GAME screen over the track with its draw calls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/controller.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/ui_batch.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/prefs.h"
#include "engine/time/random.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_module.h"
#include "ui/screens/finish.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::Controller;

void FreshEngine() {
  static const std::string dir = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "slopemerge-screensbench-XXXXXX").string();
    return std::string(mkdtemp(templ.data()) ? templ : "");
  }();
  engine::Resources::SetRoots({SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR});
  engine::DataDirectory::Set(dir);
  engine::Prefs::ResetForTests(dir);
  engine::Random::Seed(12345);
  engine::Application& app = engine::Application::Get();
  app.ResetForTests();
  app.SetFrameSecondsOverride(1.0f / 60.0f);
  engine::Input::SetScreen(1080, 1920, 420);
}

bool ReachState(AppState want) {
  engine::Application& app = engine::Application::Get();
  for (int i = 0; i < 600; ++i) {
    Controller* c = Controller::Instance();
    if (c && c->state == want) return true;
    app.Step(1);
  }
  return false;
}

// Draw calls of the UI overlay: consecutive triangle commands with one texture and clip are one call.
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

// Show() of the finish screen after a lost run: the screen event, the dim, the score, the mission panel with
// its progress bar, the present button, every button's entry recipe, then the UI pass that lays it out.
void BM_ShowFinishScreenWithRewards(benchmark::State& state) {
  FreshEngine();
  engine::Application& app = engine::Application::Get();
  if (!engine::SceneManager::LoadSceneNow("Application").empty() || !ReachState(AppState::MENU)) {
    state.SkipWithError("the run scene did not reach MENU");
    return;
  }
  Controller& c = Controller::Get();
  c.ChangeState(AppState::GAME);
  app.Step(5);
  c.counter->values.score.current = 150;
  c.ChangeState(AppState::LOSE);
  if (!ReachState(AppState::FINISH)) {
    state.SkipWithError("the run did not reach FINISH");
    return;
  }
  app.Step(120);
  auto* finish = dynamic_cast<Quarno::Application::Screens::Finish*>(c.slopeController->screens.finish.Get());
  if (!finish || !finish->IsShown()) {
    state.SkipWithError("no finish screen");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    finish->Destroy(true);  // hidden at once, as after its hide delay
    state.ResumeTiming();
    finish->Show();
    engine::UiLayout::Run();
    engine::UiModule::BuildDrawList();
  }
  app.ResetForTests();
}
BENCHMARK(BM_ShowFinishScreenWithRewards)->Unit(benchmark::kMicrosecond);

// One frame's draw lists of the GAME screen over the running track: the track as the run camera sees it, then
// the HUD's UI pass (layout, draw list, submission). Counters: the UI overlay's and the track's draw calls.
void BM_GameScreenDrawList(benchmark::State& state) {
  FreshEngine();
  engine::Application& app = engine::Application::Get();
  if (!engine::SceneManager::LoadSceneNow("Application").empty() || !ReachState(AppState::MENU)) {
    state.SkipWithError("the run scene did not reach MENU");
    return;
  }
  Controller::Get().ChangeState(AppState::GAME);
  app.Step(60);
  engine::Camera* camera = Controller::Get().slopeController->cameraMain.Get();
  engine::DrawList track;
  for (auto _ : state) {
    if (camera) track.Build(*camera);
    engine::UiLayout::Run();
    engine::UiModule::BuildDrawList();
    engine::UiModule::Submit();
  }
  state.counters["drawCalls"] = static_cast<double>(UiDrawCalls());
  state.counters["trackDrawCalls"] = static_cast<double>(track.drawCalls());
  state.counters["commands"] = static_cast<double>(engine::UiBatch::CommandCount());
  app.ResetForTests();
}
BENCHMARK(BM_GameScreenDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
