// The downhill run over a long endless game: 36,000 frames (ten minutes) of GAME in the real run scene,
// steered by the test steering bot, restarted like a revive when it ends. Reports the mean frame time of
// the first and the last minute, the live-piece count and the allocations per frame inside the frame step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/controller.h"
#include "app/environment.h"
#include "app/run/elements.h"
#include "app/run/generator.h"
#include "app/slope_controller.h"
#include "bench/alloc_count.h"
#include "data/counter.h"
#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/prefs.h"
#include "engine/time/random.h"
#include "tests/support/steering_bot.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::Controller;

void FreshRunEngine() {
  static const std::string dir = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "slopemerge-runbench-XXXXXX").string();
    return std::string(mkdtemp(templ.data()) ? templ : "");
  }();
  engine::Resources::SetRoots({SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR});
  engine::DataDirectory::Set(dir);
  engine::Prefs::ResetForTests(dir);
  engine::Random::Seed(4242);
  engine::Application& app = engine::Application::Get();
  app.ResetForTests();
  app.SetFrameSecondsOverride(1.0f / 60.0f);
  engine::Input::SetScreen(1080, 1920, 420);
  engine::ScriptedInput::Clear();
}

void BM_EndlessRun36000Frames(benchmark::State& state) {
  constexpr int kFrames = 36000, kMinute = 3600;
  for (auto _ : state) {
    state.PauseTiming();
    FreshRunEngine();
    if (!engine::SceneManager::LoadSceneNow("Application").empty()) {
      state.SkipWithError("the run scene did not load");
      return;
    }
    engine::Application& engineApp = engine::Application::Get();
    engineApp.Step(10);
    Controller& app = Controller::Get();
    Quarno::Application::SlopeController* scene = app.slopeController.Get();
    if (!scene || app.state != AppState::MENU) {
      state.SkipWithError("the run scene did not reach MENU");
      return;
    }
    // An endless game on a fresh endless track.
    app.counter->mode = Quarno::CounterMode::ENDLESS;
    scene->elements->Clear();
    scene->generator->Reset();
    app.ChangeState(AppState::GAME);
    testing_support::SteeringBot::Settings settings;
    settings.sampleStep = 1.0f;
    settings.stepTime = 0.1f;
    settings.horizon = 1.5f;
    testing_support::SteeringBot bot(scene, settings);
    const bool counting = bench::CountingWorks();
    std::vector<double> firstMinute(kMinute), lastMinute(kMinute);
    long long allocations = 0;
    int maxLive = 0, restarts = 0, frames = 0, guard = 0;
    state.ResumeTiming();
    while (frames < kFrames && guard++ < kFrames * 3) {
      if (app.state != AppState::GAME) {
        // The lose sequence decides; then the run goes on as after a revive (or starts again from FINISH).
        bot.Release();
        engineApp.Step(1);
        if (app.state == AppState::REVIVE || app.state == AppState::FINISH) {
          if (app.state == AppState::REVIVE) scene->environment->Reset();
          app.ChangeState(AppState::GAME);
          ++restarts;
        }
        continue;
      }
      bot.Tick();
      const long long a0 = bench::Allocations();
      const auto t0 = std::chrono::steady_clock::now();
      engineApp.Step(1);
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      allocations += bench::Allocations() - a0;
      if (frames < kMinute) firstMinute[frames] = us;
      if (frames >= kFrames - kMinute) lastMinute[frames - (kFrames - kMinute)] = us;
      maxLive = std::max(maxLive, scene->elements->LiveCount());
      ++frames;
    }
    state.counters["frames"] = frames;
    // Medians, so that a busy moment of the machine does not count as the game slowing down.
    auto median = [](std::vector<double>& v) {
      std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
      return v[v.size() / 2];
    };
    const double first = median(firstMinute), last = median(lastMinute);
    state.counters["first_minute_us"] = first;
    state.counters["last_minute_us"] = last;
    state.counters["last_over_first"] = first > 0 ? last / first : 0;
    state.counters["max_live_pieces"] = maxLive;
    state.counters["live_at_end"] = scene->elements->LiveCount();
    state.counters["copies_made"] = scene->elements->Capacity();
    state.counters["restarts"] = restarts;
    state.counters["allocs_per_frame"] = counting ? static_cast<double>(allocations) / std::max(frames, 1) : -1;
  }
}
BENCHMARK(BM_EndlessRun36000Frames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
