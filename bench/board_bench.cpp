// The merge board: one board frame with twelve producing places, both buffs and the flying buff; one merge with
// its pool work; the save on pause; loading "Menu" to its first frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/controller.h"
#include "bench/game_scene.h"
#include "board/parking_manager.h"
#include "board/parking_place.h"
#include "board/plane.h"
#include "data/game_data_dao.h"
#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/prefs.h"
#include "engine/time/random.h"
#include "engine/tween/tween_manager.h"

namespace {

using Quarno::Application::Controller;
using Quarno::Board::ParkingManager;

// The board scene with twelve open places holding balls of many levels.
ParkingManager* FullBoard() {
  bench_support::FreshEngine("boardbench");
  Quarno::GameDataModel& m = Controller::Get().dao->dataModel;
  m.playerLevel = 12;
  m.level = 30;
  m.selBall = 29;
  for (int i = 0; i < 12; ++i) m.plantLvs[i] = 1 + (i * 7) % 30;
  if (!engine::SceneManager::LoadSceneNow("Menu").empty()) return nullptr;
  engine::Application::Get().Step(12);
  return ParkingManager::Instance();
}

void BM_BoardFrame(benchmark::State& state) {
  ParkingManager* board = FullBoard();
  if (!board) {
    state.SkipWithError("Menu did not load");
    return;
  }
  board->UseSpeedBuff(1e6f);
  board->UseDoubleBuff(1e6f);
  board->Model().nextFlyBuffShowTime = 1e6f;
  int frames = 0;
  for (auto _ : state) {
    board->Step(1.0f / 60.0f);
    // The floating labels and bounces the ticks start play out as the real loop would.
    if (++frames % 60 == 0) {
      state.PauseTiming();
      engine::TweenManager::Default().Update(1.0f, 1.0f);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_BoardFrame);

void BM_Merge(benchmark::State& state) {
  ParkingManager* board = FullBoard();
  if (!board) {
    state.SkipWithError("Menu did not load");
    return;
  }
  Quarno::Board::ParkingPlace* a = board->places[10].Get();
  Quarno::Board::ParkingPlace* b = board->places[11].Get();
  auto clear = [&](Quarno::Board::ParkingPlace* p) {
    if (Quarno::Board::Plane* ball = p->plane.Get()) {
      board->Model().profitPerSecond -= ball->ballItem->outPutGoldSecond;
      board->Model().plantLvs[p->index] = 0;
      p->SetPlane(nullptr);
      ball->Destroy(true);
    }
  };
  for (auto _ : state) {
    state.PauseTiming();
    clear(a);
    clear(b);
    board->PlaceBall(3, a);
    board->PlaceBall(3, b);
    state.ResumeTiming();
    board->MergedPlane(a, b);
    engine::TweenManager::Default().Update(0.35f, 0.35f);  // the merge's animation ends: balls back to the pool
  }
}
BENCHMARK(BM_Merge);

void BM_SaveOnPause(benchmark::State& state) {
  ParkingManager* board = FullBoard();
  if (!board) {
    state.SkipWithError("Menu did not load");
    return;
  }
  for (auto _ : state) {
    board->paused = false;
    board->OnApplicationPause(true);
  }
}
BENCHMARK(BM_SaveOnPause)->Unit(benchmark::kMicrosecond);

// Out of line so a profiler can collect just the measured load
// (valgrind --tool=callgrind --toggle-collect='*LoadMenuFrame*').
[[gnu::noinline]] std::string LoadMenuFrame() {
  std::string error = engine::SceneManager::LoadSceneNow("Menu");
  engine::Application::Get().Step(1);
  return error;
}

void BM_LoadMenuToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    bench_support::FreshEngine("boardbench");
    Controller::Get();
    state.ResumeTiming();
    std::string error = LoadMenuFrame();
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
}
BENCHMARK(BM_LoadMenuToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
