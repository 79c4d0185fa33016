// The run scene: loading "Application" to its first frame, and one GAME frame of the real scene.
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
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/prefs.h"
#include "engine/time/random.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::Controller;

// Loads the run scene and lets it reach MENU.
bool ReachMenu() {
  if (!engine::SceneManager::LoadSceneNow("Application").empty()) return false;
  engine::Application::Get().Step(10);
  Controller* app = Controller::Instance();
  return app && app->state == AppState::MENU;
}

void BM_LoadApplicationToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    bench_support::FreshEngine("appbench");
    state.ResumeTiming();
    std::string error = engine::SceneManager::LoadSceneNow("Application");
    engine::Application::Get().Step(1);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
}
BENCHMARK(BM_LoadApplicationToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of a run in GAME (ball, generator, steering, score, recycling, tweens, particles, screens).
// A run that ends is started again outside the timing.
void BM_GameFrame(benchmark::State& state) {
  bench_support::FreshEngine("appbench");
  if (!ReachMenu()) {
    state.SkipWithError("the run scene did not reach MENU");
    return;
  }
  Controller& app = Controller::Get();
  app.counter->mode = Quarno::CounterMode::ENDLESS;
  app.ChangeState(AppState::GAME);
  engine::Application::Get().Step(60);
  for (auto _ : state) {
    if (app.state != AppState::GAME) {
      state.PauseTiming();
      app.ChangeState(AppState::MENU);
      engine::Application::Get().Step(2);
      app.ChangeState(AppState::GAME);
      engine::Application::Get().Step(60);
      state.ResumeTiming();
    }
    engine::Application::Get().Step(1);
  }
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
