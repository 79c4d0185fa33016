// Tween manager cost: 10,000 live float and vec3 tweens advanced per frame, the heap bytes they hold,
// and heap allocations per frame once running (bench/alloc_count.h);
// then the game's own path: 10,000 nodes each looping a builder sequence on their transform and sprite.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include "bench/alloc_count.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60;

// Properties the tweens drive, half floats and half vectors.
struct Targets {
  std::vector<float> floats = std::vector<float>(kTweens / 2);
  std::vector<glm::vec3> vectors = std::vector<glm::vec3>(kTweens / 2);
};

void BuildTweens(engine::TweenManager& m, Targets& t) {
  for (int i = 0; i < kTweens / 2; ++i) {
    float* f = &t.floats[i];
    m.To([f] { return *f; }, [f](float v) { *f = v; }, 1.0f + static_cast<float>(i % 7), 1.0f + 0.25f * (i % 5))
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    glm::vec3* v = &t.vectors[i];
    m.To([v] { return *v; }, [v](glm::vec3 n) { *v = n; }, glm::vec3(1.0f, 2.0f, static_cast<float>(i % 3)),
         0.5f + 0.25f * (i % 4))
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopType::Restart);
  }
}

void BM_TweenUpdate10k(benchmark::State& state) {
  if (!bench::CountingWorks()) {
    state.SkipWithError("allocation counting is not active");
    return;
  }
  Targets targets;
  engine::TweenManager m;
  const long long bytesBefore = bench::LiveBytes();
  BuildTweens(m, targets);
  for (int i = 0; i < 3; ++i) m.Update(kFrame, kFrame);  // first frames merge the new tweens and start them
  const long long heldBytes = bench::LiveBytes() - bytesBefore;
  const long long allocationsBefore = bench::Allocations();
  for (auto _ : state) m.Update(kFrame, kFrame);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - allocationsBefore) / frames;
  state.counters["heap_bytes"] = static_cast<double>(heldBytes);
  state.counters["bytes_per_tween"] = static_cast<double>(heldBytes) / kTweens;
  state.counters["live"] = static_cast<double>(m.ActiveCount());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate10k)->Unit(benchmark::kMicrosecond);

// Short tweens and named sequences built and finished every frame: the pools are reused, so a warmed-up
// frame allocates nothing.
void BM_TweenChurn(benchmark::State& state) {
  if (!bench::CountingWorks()) {
    state.SkipWithError("allocation counting is not active");
    return;
  }
  engine::TweenManager m;
  std::vector<float> values(200);
  int finished = 0;
  auto frame = [&] {
    for (int i = 0; i < 100; ++i) {
      float* f = &values[i];
      m.To([f] { return *f; }, [f](float v) { *f = v; }, 1.0f, 0.1f).OnComplete([&finished] { ++finished; });
    }
    for (int i = 100; i < 120; ++i) {
      float* f = &values[i];
      m.NewSequence()
          .SetId("button.animation")
          .Append(m.To([f] { return *f; }, [f](float v) { *f = v; }, 1.1f, 0.05f))
          .Append(m.To([f] { return *f; }, [f](float v) { *f = v; }, 1.0f, 0.05f))
          .AppendCallback([&finished] { ++finished; });
    }
    m.Update(kFrame, kFrame);
  };
  for (int i = 0; i < 60; ++i) frame();
  const long long allocationsBefore = bench::Allocations();
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["live"] = static_cast<double>(m.ActiveCount());
  benchmark::DoNotOptimize(finished);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

struct BenchNode : Quarno::Node {};

// One timed frame, kept out of line so that an instruction profile can collect the timed frames alone
// (valgrind --tool=callgrind --toggle-collect='*NodeSequencesFrame*').
[[gnu::noinline]] void NodeSequencesFrame(engine::TweenManager& m) { m.Update(kFrame, kFrame); }

// 10,000 nodes, each with a sprite, looping the sequence the screens build: a move, a scale, a turn and a fade,
// played forwards and back. The frame is the tween manager's update, as the main loop runs it.
void BM_TweenNodeSequences(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  if (!bench::CountingWorks()) {
    state.SkipWithError("allocation counting is not active");
    return;
  }
  engine::Application& app = engine::Application::Get();
  app.ResetForTests();
  engine::TweenManager& m = engine::TweenManager::Default();
  std::vector<BenchNode*> nodes;
  nodes.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto* go = engine::GameObject::Create("n");
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>();
    auto* n = go->AddComponent<BenchNode>();
    n->states.create = true;
    go->SetActive(true);
    nodes.push_back(n);
  }
  app.Step();  // the nodes start
  for (int i = 0; i < count; ++i) {
    BenchNode* n = nodes[static_cast<size_t>(i)];
    const double t = 0.25 + 0.05 * (i % 5);
    using namespace Quarno;
    n->Sequence({Tweener_Move::MoveBy(n, t, 10, 5), Tweener_Scale::ScaleBy(n, t, 0.2),
                 Tweener_Rotate::RotateBy(n, t, 90), Tweener_Color::Fade(n, t, 0.3),
                 Tweener_Misc::Loops(n, -1, engine::LoopType::Yoyo)});
  }
  for (int i = 0; i < 120; ++i) m.Update(kFrame, kFrame);  // every step and both directions have run
  const long long allocationsBefore = bench::Allocations();
  for (auto _ : state) NodeSequencesFrame(m);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["live"] = static_cast<double>(m.ActiveCount());
  state.SetItemsProcessed(state.iterations() * count);
  app.ResetForTests();
}
// 10,000 nodes is the case with the 300 us frame budget; 1,000 shows the cost when everything stays in cache.
// With --benchmark_repetitions the fastest repetition is reported too: on a machine whose speed drifts, it is
// what the frame itself costs.
BENCHMARK(BM_TweenNodeSequences)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace
