// The run scene: loading "Application" to its first frame, and one GAME frame of the real scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/controller.h"
#include "app/slope_controller.h"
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

// A fresh headless engine over the game's assets and an empty data directory.
void FreshEngine() {
  static const std::string dir = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "slopemerge-appbench-XXXXXX").string();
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
    FreshEngine();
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
  FreshEngine();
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
