// Post effects on the GPU at 540 x 960: bloom, blur and grayscale, each timed to a glFinish (the GPU's work
// included). Needs a display: run under xvfb-run (`xvfb-run -a build/slopemerge_bench --benchmark_filter=Post`);
// without one the benchmarks report an error.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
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
  for (auto _ : state) {
    effect->OnRenderImage(*source, *destination);
    glFinish();
  }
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
}  // namespace
