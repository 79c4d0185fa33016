// The run screens on the real scene: showing the finish screen with its rewards (the busiest run screen), and
// the UI draw list of the GAME screen over the track with its draw calls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/controller.h"
#include "app/slope_controller.h"
#include "bench/game_scene.h"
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

bool ReachState(AppState want) {
  engine::Application& app = engine::Application::Get();
  for (int i = 0; i < 600; ++i) {
    Controller* c = Controller::Instance();
    if (c && c->state == want) return true;
    app.Step(1);
  }
  return false;
}

// Show() of the finish screen after a lost run: the screen event, the dim, the score, the mission panel with
// its progress bar, the present button, every button's entry recipe, then the UI pass that lays it out.
void BM_ShowFinishScreenWithRewards(benchmark::State& state) {
  bench_support::FreshEngine("screensbench");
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
  bench_support::FreshEngine("screensbench");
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
  state.counters["drawCalls"] = static_cast<double>(bench_support::UiDrawCalls());
  state.counters["trackDrawCalls"] = static_cast<double>(track.drawCalls());
  state.counters["commands"] = static_cast<double>(engine::UiBatch::CommandCount());
  app.ResetForTests();
}
BENCHMARK(BM_GameScreenDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
