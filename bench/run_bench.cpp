// The downhill run over a long endless game: 36,000 frames (ten minutes) of GAME in the real run scene,
// steered by the test steering bot; a lost run is revived through the revive screen, and a finished one is
// followed by a new endless game in a fresh scene. Reports the median frame time of
// the first and the last minute, the live-piece count, the live coins and tweens of the two minutes and the
// allocations per frame inside the frame step.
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
#include "engine/tween/tween_manager.h"
#include "tests/support/steering_bot.h"
#include "ui/screens/menu.h"
#include "ui/screens/revive.h"

namespace {

using Quarno::Application::AppState;

// The frame steps of the first and the last minute, out of line so that an instruction profile can tell them
// apart: SLOPEMERGE_RUN_BENCH_PLAYS=1 valgrind --tool=callgrind --toggle-collect='*MinuteStep*' ... --benchmark_filter=BM_EndlessRun
// (Each counts its calls, so that the linker cannot fold the two into one.)
volatile int firstMinuteSteps = 0, lastMinuteSteps = 0;
__attribute__((noinline)) void FirstMinuteStep() {
  firstMinuteSteps = firstMinuteSteps + 1;
  engine::Application::Get().Step(1);
}
__attribute__((noinline)) void LastMinuteStep() {
  lastMinuteSteps = lastMinuteSteps + 1;
  engine::Application::Get().Step(1);
}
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

// A fresh run scene (track seeded by `seed`) in an endless game started as a player starts it: the menu's
// start button hides the menu, then GAME. Null when the scene does not get there.
Quarno::Application::SlopeController* StartEndless(unsigned seed) {
  FreshRunEngine();
  engine::Random::Seed(seed);
  if (!engine::SceneManager::LoadSceneNow("Application").empty()) return nullptr;
  engine::Application& engineApp = engine::Application::Get();
  engineApp.Step(10);
  Controller& app = Controller::Get();
  Quarno::Application::SlopeController* scene = app.slopeController.Get();
  if (!scene || app.state != AppState::MENU) return nullptr;
  app.counter->mode = Quarno::CounterMode::ENDLESS;
  auto* menu = dynamic_cast<Quarno::Application::Screens::Menu*>(scene->screens.menu.Get());
  if (!menu) return nullptr;
  menu->OnStartRun();
  for (int i = 0; i < 300 && app.state != AppState::GAME; ++i) engineApp.Step(1);
  return app.state == AppState::GAME ? scene : nullptr;
}

testing_support::SteeringBot MakeBot(Quarno::Application::SlopeController* scene) {
  testing_support::SteeringBot::Settings settings;
  settings.sampleStep = 1.0f;
  settings.stepTime = 0.1f;
  settings.horizon = 1.5f;
  return testing_support::SteeringBot(scene, settings);
}

// What one endless game of the benchmark measured.
struct RunResult {
  double firstMinuteUs = 0, lastMinuteUs = 0;  // median frame times
  double coins[2] = {0, 0}, tweens[2] = {0, 0};  // live coins and tweens, averaged over each minute's frames
  long long allocations = 0;
  int maxLive = 0, liveAtEnd = 0, copies = 0, revives = 0, restarts = 0, frames = 0;
};

constexpr int kFrames = 36000, kMinute = 3600;

// Plays the 36,000 frames once from the same seed; an empty message on success.
std::string PlayEndless(RunResult& out) {
  unsigned seed = 4242;
  Quarno::Application::SlopeController* scene = StartEndless(seed);
  if (!scene) return "the run scene did not start an endless game";
  engine::Application& engineApp = engine::Application::Get();
  Controller* app = &Controller::Get();
  testing_support::SteeringBot bot = MakeBot(scene);
  std::vector<double> firstMinute(kMinute), lastMinute(kMinute);
  RunResult r;
  int guard = 0;
  while (r.frames < kFrames && guard++ < kFrames * 4) {
    if (app->state != AppState::GAME) {
      // The lose sequence decides. A revive is taken through the revive screen's button (its video, then
      // the run goes on); an endless finish leads to the board, so a new endless game starts instead.
      bot.Release();
      const AppState before = app->state;
      engineApp.Step(1);
      if (app->state == AppState::REVIVE) {
        if (auto* revive = dynamic_cast<Quarno::Application::Screens::Revive*>(scene->screens.revive.Get()))
          revive->OnAction();  // does nothing until the offer is open
      } else if (app->state == AppState::GAME && before == AppState::REVIVE) {
        ++r.revives;
        bot = MakeBot(scene);
      } else if (app->state == AppState::FINISH) {
        r.copies = std::max(r.copies, scene->elements->Capacity());
        scene = StartEndless(++seed);
        if (!scene) return "the run scene did not start an endless game again";
        app = &Controller::Get();
        bot = MakeBot(scene);
        ++r.restarts;
      }
      continue;
    }
    bot.Tick();
    const long long a0 = bench::Allocations();
    const auto t0 = std::chrono::steady_clock::now();
    if (r.frames < kMinute)
      FirstMinuteStep();
    else if (r.frames >= kFrames - kMinute)
      LastMinuteStep();
    else
      engineApp.Step(1);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    r.allocations += bench::Allocations() - a0;
    if (r.frames < kMinute) firstMinute[r.frames] = us;
    if (r.frames >= kFrames - kMinute) lastMinute[r.frames - (kFrames - kMinute)] = us;
    r.maxLive = std::max(r.maxLive, scene->elements->LiveCount());
    if (const int minute = r.frames < kMinute ? 0 : r.frames >= kFrames - kMinute ? 1 : -1; minute >= 0) {
      r.coins[minute] += (scene->elements->coin ? scene->elements->coin->Count() : 0) / double(kMinute);
      r.tweens[minute] += static_cast<double>(engine::TweenManager::Default().ActiveCount()) / kMinute;
    }
    ++r.frames;
  }
  // Medians, so that a busy moment of the machine does not count as the game slowing down.
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  r.firstMinuteUs = median(firstMinute);
  r.lastMinuteUs = median(lastMinute);
  r.liveAtEnd = scene->elements->LiveCount();
  r.copies = std::max(r.copies, scene->elements->Capacity());
  out = r;
  return {};
}

// The same game played several times (SLOPEMERGE_RUN_BENCH_PLAYS, 5 unless set): each minute's time is the
// fastest of its plays. A minute lasts a twentieth of a second, so on a machine whose speed drifts for seconds
// at a time one play's two minutes may run at different speeds; the fastest of several plays is what the
// frames themselves cost. The plays are alike frame for frame (same seed), so every other figure is one play's.
void BM_EndlessRun36000Frames(benchmark::State& state) {
  const char* playsSetting = std::getenv("SLOPEMERGE_RUN_BENCH_PLAYS");
  const int plays = std::max(1, playsSetting ? std::atoi(playsSetting) : 5);
  for (auto _ : state) {
    const bool counting = bench::CountingWorks();
    std::vector<RunResult> results(static_cast<size_t>(plays));
    for (RunResult& r : results) {
      if (const std::string error = PlayEndless(r); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
      }
    }
    double first = results[0].firstMinuteUs, last = results[0].lastMinuteUs;
    std::vector<double> ratios;
    for (const RunResult& r : results) {
      first = std::min(first, r.firstMinuteUs);
      last = std::min(last, r.lastMinuteUs);
      ratios.push_back(r.firstMinuteUs > 0 ? r.lastMinuteUs / r.firstMinuteUs : 0);
    }
    std::sort(ratios.begin(), ratios.end());
    const RunResult& r = results[0];
    state.counters["plays"] = plays;
    state.counters["frames"] = r.frames;
    state.counters["first_minute_us"] = first;
    state.counters["last_minute_us"] = last;
    state.counters["last_over_first"] = first > 0 ? last / first : 0;
    // Each play's own ratio, for how much the machine drifted.
    state.counters["play_ratio_min"] = ratios.front();
    state.counters["play_ratio_max"] = ratios.back();
    state.counters["first_minute_coins"] = r.coins[0];
    state.counters["last_minute_coins"] = r.coins[1];
    state.counters["first_minute_tweens"] = r.tweens[0];
    state.counters["last_minute_tweens"] = r.tweens[1];
    state.counters["max_live_pieces"] = r.maxLive;
    state.counters["live_at_end"] = r.liveAtEnd;
    state.counters["copies_made"] = r.copies;
    state.counters["revives"] = r.revives;
    state.counters["restarts"] = r.restarts;
    state.counters["allocs_per_frame"] = counting ? static_cast<double>(r.allocations) / std::max(r.frames, 1) : -1;
  }
}
BENCHMARK(BM_EndlessRun36000Frames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
