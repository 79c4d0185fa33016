// The run scene: loading "Application" to its first frame, and one GAME frame of the real scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/controller.h"
#include "app/slope_controller.h"
#include "bench/alloc_count.h"
#include "bench/game_scene.h"
#include "data/counter.h"
#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/prefs.h"
#include "engine/time/random.h"
#include "tests/support/steering_bot.h"
#include "ui/screens/menu.h"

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

// The timed step of BM_GameFrame, kept out of line so that an instruction profile can count it alone:
// valgrind --tool=callgrind --toggle-collect='*GameFrameStep*' build/bench/slopemerge_bench --benchmark_filter=BM_GameFrame
__attribute__((noinline)) void GameFrameStep() { engine::Application::Get().Step(1); }

// A fresh run scene in an endless game started as a player starts it (the menu's start button hides the
// menu, then GAME), one second in.
bool StartEndlessGame() {
  bench_support::FreshEngine("appbench");
  if (!ReachMenu()) return false;
  Controller& app = Controller::Get();
  app.counter->mode = Quarno::CounterMode::ENDLESS;
  auto* menu = dynamic_cast<Quarno::Application::Screens::Menu*>(app.slopeController->screens.menu.Get());
  if (!menu) return false;
  menu->OnStartRun();
  for (int i = 0; i < 300 && app.state != AppState::GAME; ++i) engine::Application::Get().Step(1);
  engine::Application::Get().Step(60);
  return app.state == AppState::GAME;
}

// The steering bot of the long-run benchmark: it keeps the ball on the track for minutes.
testing_support::SteeringBot MakeBot() {
  testing_support::SteeringBot::Settings settings;
  settings.sampleStep = 1.0f;
  settings.stepTime = 0.1f;
  settings.horizon = 1.5f;
  return testing_support::SteeringBot(Controller::Get().slopeController.Get(), settings);
}

// One frame of a run in GAME (ball, generator, steering, score, recycling, tweens, particles, screens),
// steered by the steering bot outside the timing. A run that ends is replaced by a fresh one, also outside.
void BM_GameFrame(benchmark::State& state) {
  if (!StartEndlessGame()) {
    state.SkipWithError("the run scene did not start an endless game");
    return;
  }
  testing_support::SteeringBot bot = MakeBot();
  // Ten seconds of play first, so that the pools hold their copies and the frames timed are the run's usual.
  for (int i = 0; i < 600 && Controller::Get().state == AppState::GAME; ++i) {
    bot.Tick();
    engine::Application::Get().Step(1);
  }
  long long allocations = 0, frames = 0, restarts = 0, allocatingFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (Controller::Get().state != AppState::GAME) {
      ++restarts;
      if (!StartEndlessGame()) {
        state.SkipWithError("the run scene did not start an endless game");
        break;
      }
      bot = MakeBot();
    }
    bot.Tick();
    state.ResumeTiming();
    const long long a0 = bench::Allocations();
    GameFrameStep();
    const long long made = bench::Allocations() - a0;
    allocations += made;
    allocatingFrames += made > 0;
    ++frames;
  }
  state.counters["restarts"] = static_cast<double>(restarts);
  // The share of frames that allocate at all (landings, pickups and their saves do; a plain frame should not).
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / static_cast<double>(std::max(frames, 1LL));
  state.counters["allocs_per_frame"] =
      bench::CountingWorks() ? static_cast<double>(allocations) / static_cast<double>(std::max(frames, 1LL)) : -1;
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
