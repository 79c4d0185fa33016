// Post effects on the GPU at 540 x 960: bloom, blur and grayscale, each timed to a glFinish (the GPU's work
// included). BM_Post<Effect> times only the effect's passes over a ready picture; BM_PostScene/1..3 times a
// camera drawing a small scene into a 540 x 960 image with bloom, blur or grayscale on, against BM_PostScene/0
// (the same scene without an effect). BM_PostShaderPass is the floor of any full-size pass. Needs a display:
// run under xvfb-run (`xvfb-run -a build/bench/slopemerge_bench --benchmark_filter=Post`); without one the
// benchmarks report an error. The software GL's speed follows its thread count (LP_NUM_THREADS; 0 draws on
// the calling thread, so CPU time is the whole cost) and the machine's load. Instructions per frame: run with
// LP_NUM_THREADS=0 under callgrind --toggle-collect='*EffectFrame*' and divide by EffectFrame's call count.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/render_texture.h"
#include "framework/post_effects.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

bool Gpu() {
  static const bool ok = [] {
    if (!std::getenv("DISPLAY")) return false;
    unsetenv("SLOPEMERGE_HEADLESS");
    engine::Resources::SetRoots({SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR});
    engine::Options options;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    options.quiet = true;
    engine::Application& app = engine::Application::Get();
    return app.Init(options).empty() && !app.headless();
  }();
  return ok;
}

// A camera-sized picture with bright and dark shapes.
std::shared_ptr<engine::RenderTexture> Picture() {
  auto tex = engine::Texture::Create(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool bright = ((x / 60) + (y / 60)) % 3 == 0;
      tex->SetPixel(x, y, bright ? engine::Color(1, 0.95f, 0.8f, 1) : engine::Color(x / 540.0f, 0.2f, y / 960.0f, 1));
    }
  auto rt = engine::RenderTexture::Create(kWidth, kHeight, 0);
  engine::Graphics::Blit(tex.get(), *rt, nullptr);
  return rt;
}

// One timed frame (kept out of line so a profiler can count it alone).
[[gnu::noinline]] void EffectFrame(engine::PostEffect& effect, engine::RenderTexture& source,
                                   engine::RenderTexture& destination) {
  effect.OnRenderImage(source, destination);
  glFinish();
}

template <class Effect>
void RunEffect(benchmark::State& state, void (*setUp)(Effect&)) {
  if (!Gpu()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  auto* go = engine::GameObject::Create("BenchCamera");
  go->AddComponent<engine::Camera>()->SetEnabled(false);
  auto* effect = go->AddComponent<Effect>();
  setUp(*effect);
  auto source = Picture();
  auto destination = engine::RenderTexture::Create(kWidth, kHeight, 0);
  effect->OnRenderImage(*source, *destination);  // compiles the shader passes
  glFinish();
  for (auto _ : state) EffectFrame(*effect, *source, *destination);
  engine::Destroy(go);
}

void BM_PostBloom540x960(benchmark::State& state) {
  RunEffect<Quarno::Post::Bloom>(state, [](Quarno::Post::Bloom& e) {
    e.intensity = 1.5f;
    e.threshhold = 0.6f;
    e.blur = 1.5f;
    e.extraBlur = false;
  });
}
BENCHMARK(BM_PostBloom540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PostBlur540x960(benchmark::State& state) {
  RunEffect<Quarno::Post::Blur>(state, [](Quarno::Post::Blur& e) { e.radius = 3; });
}
BENCHMARK(BM_PostBlur540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PostGrayscale540x960(benchmark::State& state) {
  RunEffect<Quarno::Post::Grayscale>(state, [](Quarno::Post::Grayscale& e) { e.intensity = 1; });
}
BENCHMARK(BM_PostGrayscale540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {
// The floor the effects stand on: one plain copy of the picture.
void BM_PostPlainCopy540x960(benchmark::State& state) {
  if (!Gpu()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  auto source = Picture();
  auto destination = engine::RenderTexture::Create(kWidth, kHeight, 0);
  for (auto _ : state) {
    engine::Graphics::Blit(source.get(), *destination, nullptr);
    glFinish();
  }
}
BENCHMARK(BM_PostPlainCopy540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

// One full-size pass through a shader (the engine's copy shader, bilinear): what any full-size effect pass costs.
void BM_PostShaderPass540x960(benchmark::State& state) {
  if (!Gpu()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  auto source = Picture();
  auto destination = engine::RenderTexture::Create(kWidth, kHeight, 0);
  auto copy = engine::Material::Create(engine::Shader::Unlit());
  for (auto _ : state) {
    engine::Graphics::Blit(source.get(), *destination, copy.get());
    glFinish();
  }
}
BENCHMARK(BM_PostShaderPass540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

// A camera drawing 24 spheres (bright and dark) into a 540 x 960 image, with no effect (0) or with bloom (1),
// blur (2) or grayscale (3) on it: the effect's cost in the frame is its row minus row 0.
void BM_PostScene(benchmark::State& state) {
  if (!Gpu()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  auto* cameraObject = engine::GameObject::Create("BenchSceneCamera");
  cameraObject->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetEnabled(false);  // drawn only by Render() below
  camera->backgroundColor = engine::Color(0.05f, 0.06f, 0.1f, 1);
  camera->targetTexture = engine::RenderTexture::Create(kWidth, kHeight, 24);
  switch (state.range(0)) {
    case 1: {
      auto* e = cameraObject->AddComponent<Quarno::Post::Bloom>();
      e->intensity = 1.5f;
      e->threshhold = 0.6f;
      e->blur = 1.5f;
      break;
    }
    case 2: cameraObject->AddComponent<Quarno::Post::Blur>()->radius = 3; break;
    case 3: cameraObject->AddComponent<Quarno::Post::Grayscale>()->intensity = 1; break;
    default: break;
  }
  auto bright = engine::Material::Create(engine::Shader::Unlit());
  bright->color = engine::Color(1, 0.95f, 0.8f, 1);
  auto dark = engine::Material::Create(engine::Shader::Lit());
  dark->color = engine::Color(0.3f, 0.35f, 0.5f, 1);
  std::vector<engine::GameObject*> objects{cameraObject};
  for (int i = 0; i < 24; ++i) {
    auto* go = engine::GameObject::Create("Ball");
    go->transform()->SetLocalPosition({(i % 4) * 2.0f - 3, (i / 4) * 2.0f - 5, 0});
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Builtin("sphere"));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(i % 3 == 0 ? bright : dark);
    objects.push_back(go);
  }
  camera->Render();  // compiles what the frame needs
  glFinish();
  for (auto _ : state) {
    camera->Render();
    glFinish();
  }
  for (auto* go : objects) engine::Destroy(go);
}
BENCHMARK(BM_PostScene)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
