// Rendering on the CPU: one camera's draw list for 2,000 mesh renderers (culling, matrices, sorting into
// batches by material and mesh), and a headless frame that moves particles and trails.
#include <benchmark/benchmark.h>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// 2,000 renderers over 8 materials and 3 meshes, a fifth of them children of rotating parents, a tenth
// behind the camera.
engine::Camera* BuildScene() {
  engine::Application::Get().ResetForTests();
  auto* cam = GameObject::Create("Camera")->AddComponent<engine::Camera>();
  cam->transform()->SetLocalPosition({0, 10, -20});
  cam->transform()->SetLocalEulerAngles({20, 0, 0});
  std::shared_ptr<engine::Material> materials[8];
  for (int i = 0; i < 8; ++i) {
    materials[i] = engine::Material::Create(i % 2 ? engine::Shader::Lit() : engine::Shader::Unlit());
    materials[i]->color = engine::Color(i / 8.0f, 0.5f, 1 - i / 8.0f, 1);
  }
  const std::shared_ptr<engine::Mesh> meshes[3] = {engine::Mesh::Builtin("sphere"), engine::Mesh::Builtin("box"),
                                                   engine::Mesh::Builtin("capsule")};
  std::vector<engine::Transform*> parents;
  for (int i = 0; i < 40; ++i) {
    auto* p = GameObject::Create("Group");
    p->transform()->SetLocalPosition({(i % 8) * 6.0f - 24, 0, (i / 8) * 12.0f});
    p->transform()->SetLocalEulerAngles({0, i * 9.0f, 0});
    parents.push_back(p->transform());
  }
  for (int i = 0; i < 2000; ++i) {
    engine::Transform* parent = i % 5 == 0 ? parents[i / 5 % parents.size()] : nullptr;
    auto* go = GameObject::Create("Item", parent);
    const float z = i % 10 == 0 ? -40.0f : (i / 40) * 2.0f;
    go->transform()->SetLocalPosition({(i % 40) - 20.0f, (i % 3) * 0.5f, z});
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(meshes[i % 3]);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[(i / 3) % 8]);
  }
  engine::Application::Get().Step(1);
  return cam;
}

void BM_DrawListOf2000MeshRenderers(benchmark::State& state) {
  engine::Camera* cam = BuildScene();
  engine::DrawList list;
  list.Build(*cam);
  for (auto _ : state) {
    list.Build(*cam);
    benchmark::DoNotOptimize(list.opaque.data());
  }
  state.counters["drawn"] = static_cast<double>(list.opaque.size());
  state.counters["culled"] = static_cast<double>(list.culled);
  state.counters["drawCalls"] = static_cast<double>(list.drawCalls());
  engine::Application::Get().ResetForTests();
}
BENCHMARK(BM_DrawListOf2000MeshRenderers)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameWithParticlesAndTrails(benchmark::State& state) {
  engine::Application& app = engine::Application::Get();
  app.ResetForTests();
  std::vector<engine::Transform*> movers;
  for (int i = 0; i < 20; ++i) {
    auto* ps = GameObject::Create("Fountain")->AddComponent<engine::ParticleSystem>();
    ps->rateOverTime = 400;
    ps->startLifetime = 0.5f;
    ps->gravityModifier = 1;
    ps->maxParticles = 200;
    auto* t = GameObject::Create("Comet");
    t->AddComponent<engine::TrailRenderer>()->time = 1.0f;
    movers.push_back(t->transform());
  }
  int frame = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < movers.size(); ++i) movers[i]->SetLocalPosition({static_cast<float>(i), 0, frame * 0.2f});
    app.Frame();
    ++frame;
  }
  app.ResetForTests();
}
BENCHMARK(BM_HeadlessFrameWithParticlesAndTrails)->Unit(benchmark::kMicrosecond);

}  // namespace
