// Object model: one headless frame with many live behaviours; building a large scene from JSON; memory per object.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"

namespace {

struct Spinner : engine::Behaviour {
  float angle = 0;
  void Update() override { angle += 1.0f; }
  void Bind(engine::FieldBinder& b) override { b.Field("angle", angle); }
};
ENGINE_REGISTER_COMPONENT_AS(Spinner, "Bench::Spinner");

void BM_FrameWith10000Behaviours(benchmark::State& state) {
  engine::Application& app = engine::Application::Get();
  app.ResetForTests();
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
  app.Step(2);
  for (auto _ : state) app.Frame();
  app.ResetForTests();
}
BENCHMARK(BM_FrameWith10000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf2000Objects(benchmark::State& state) {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < 200; ++i) {
    nlohmann::json children = nlohmann::json::array();
    for (int k = 0; k < 9; ++k)
      children.push_back({{"name", "c" + std::to_string(k)},
                          {"components", {{{"Transform", {{"position", {k, 0, i}}}}}, {{"Bench::Spinner", {{"angle", k}}}}}}});
    objects.push_back({{"name", "p" + std::to_string(i)}, {"components", {{{"Bench::Spinner", nlohmann::json::object()}}}},
                       {"children", children}});
  }
  const std::string text = nlohmann::json{{"objects", objects}}.dump(2);
  engine::Application& app = engine::Application::Get();
  app.ResetForTests();
  for (auto _ : state) {
    // From the file's text: parsing, building, binding fields, resolving references and waking.
    engine::BuildResult r = engine::SceneFile::BuildDormant(nlohmann::json::parse(text), "bench");
    engine::World::Get().WakeDormant(r.objects);
    state.PauseTiming();
    app.ResetForTests();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadSceneOf2000Objects)->Unit(benchmark::kMillisecond);

void BM_MemoryOf10000Objects(benchmark::State& state) {
  engine::Application& app = engine::Application::Get();
  for (auto _ : state) {
    app.ResetForTests();
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("object")->AddComponent<Spinner>();
    const size_t after = mallinfo2().uordblks;
    state.counters["MB"] = (after - before) / 1e6;
    state.counters["bytes_per_object"] = (after - before) / 1e4;
    app.ResetForTests();
  }
}
BENCHMARK(BM_MemoryOf10000Objects)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
