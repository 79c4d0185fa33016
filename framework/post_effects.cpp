#include "framework/post_effects.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/shader.h"
#include "engine/tween/tween_manager.h"

namespace Quarno::Post {

ENGINE_REGISTER_COMPONENT_AS(Quarno::Post::Bloom, "Quarno::Post::Bloom");
ENGINE_REGISTER_COMPONENT_AS(Quarno::Post::Blur, "Quarno::Post::Blur");
ENGINE_REGISTER_COMPONENT_AS(Quarno::Post::Grayscale, "Quarno::Post::Grayscale");

namespace {

std::shared_ptr<engine::Material> MaterialOf(const char* shaderName) {
  auto shader = engine::Shader::Find(shaderName);
  if (!shader) {
    engine::Log::Error(std::string("post effect: shader missing: ") + shaderName);
    return nullptr;
  }
  return engine::Material::Create(shader);
}

void Copy(engine::RenderTexture& source, engine::RenderTexture& destination) {
  engine::Graphics::Blit(&source, destination, nullptr);
}

bool SameSize(const engine::Texture& a, const engine::Texture& b) {
  return a.width() == b.width() && a.height() == b.height();
}

// Blur shader passes.
constexpr int kBlurFourTaps = 0, kBlurAlongAxis = 1, kBlurResample = 2;
// Variance (texels squared) of one along-axis pass whose side taps sit `t` texels out: they take 5/16 each,
// and a tap less than a texel out mixes the centre texel with its neighbour.
float AxisPassVariance(float t) { return t <= 1 ? 0.625f * t : 0.625f * t * t; }
float AxisTapFor(float variance) { return variance <= 0.625f ? variance / 0.625f : std::sqrt(variance / 0.625f); }
// Variance (pixels squared) that a box downsample by `f` and the bilinear way back add on their own.
float ChainVariance(int f) { return (3.0f * f * f - 1) / 12.0f; }
constexpr float kMaxPassVariance = 1.0f;  // side taps at most 1.26 texels out, so no texel is skipped

}  // namespace

/* BLOOM */

void Bloom::Bind(engine::FieldBinder& b) {
  b.Field("intensity", intensity);
  b.Field("threshhold", threshhold);
  b.Field("blur", blur);
  b.Field("extraBlur", extraBlur);
}

void Bloom::Awake() {
  material.Set(MaterialOf("Quarno/PostProcessing/Bloom"));
  const int w = std::max(1, engine::Input::screenWidth() / 4), h = std::max(1, engine::Input::screenHeight() / 4);
  renderTexture1 = engine::RenderTexture::Create(w, h, 0);
  renderTexture2 = engine::RenderTexture::Create(w, h, 0);
}

float Bloom::BrightScale() const {
  // Nothing passes a threshold of 1 or more, so any finite scale draws the same.
  return intensity / std::max(1.0f - threshhold, 1e-3f);
}

void Bloom::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  engine::Material* m = material.get();
  if (intensity == 0 || !m || !renderTexture1 || !renderTexture2) return Copy(source, destination);
  const float x = 1.0f / static_cast<float>(source.width()), y = 1.0f / static_cast<float>(source.height());
  m->SetVector("_Parameter", {0, 0, threshhold, BrightScale()});
  m->SetVector("_OffsetsA", {1.5f * x, 1.5f * y, -1.5f * x, 1.5f * y});
  m->SetVector("_OffsetsB", {-1.5f * x, -1.5f * y, 1.5f * x, -1.5f * y});
  engine::Graphics::Blit(&source, *renderTexture2, m, 1);
  const float spread = blur * 4.0f;
  for (int round = 0; round < (extraBlur ? 2 : 1); ++round) {
    const float h = x * spread, v = y * spread;
    m->SetVector("_OffsetsA", {1.5f * h, 0, -1.5f * h, 0});
    m->SetVector("_OffsetsB", {0.5f * h, 0, -0.5f * h, 0});
    engine::Graphics::Blit(renderTexture2.get(), *renderTexture1, m, 2);
    m->SetVector("_OffsetsA", {0, 1.5f * v, 0, -1.5f * v});
    m->SetVector("_OffsetsB", {0, 0.5f * v, 0, -0.5f * v});
    engine::Graphics::Blit(renderTexture1.get(), *renderTexture2, m, 2);
  }
  m->SetTexture("_Bloom", renderTexture2);
  engine::ScopedPointSampling sampling(source, SameSize(source, destination));
  engine::Graphics::Blit(&source, destination, m, 0);
}

/* BLUR */

void Blur::Bind(engine::FieldBinder& b) {
  b.Field("horizontalStep", horizontalStep);
  b.Field("verticalStep", verticalStep);
  b.Field("radius", radius);
}

void Blur::Awake() { material.Set(MaterialOf("Quarno/PostProcessing/Blur")); }

void Blur::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  engine::Material* m = material.get();
  if (radius == 0 || !m) return Copy(source, destination);
  m->SetFloat("horizontalStep", horizontalStep);
  m->SetFloat("verticalStep", verticalStep);
  m->SetFloat("radius", radius);
  // A Gaussian-like blur of variance spread^2 / 2 per axis, spread = radius x step pixels (the look of a 3 x 3
  // tent of taps `spread` apart). Up to 1.41 pixels: four bilinear taps at full size. Beyond: the image is
  // box-downsampled by 2, 4 or 8, blurred there along each axis and drawn back up with bilinear filtering.
  const float spreadX = std::abs(radius * horizontalStep), spreadY = std::abs(radius * verticalStep);
  const float varianceX = spreadX * spreadX / 2, varianceY = spreadY * spreadY / 2;
  const float tx = 1.0f / static_cast<float>(source.width()), ty = 1.0f / static_cast<float>(source.height());
  if (std::max(varianceX, varianceY) <= 1) {
    // Taps at (+-o, +-o) texels, o <= 1, weigh the centre texel 1 - o and each neighbour o / 2: variance o.
    m->SetVector("_BlurOffset", {varianceX * tx, varianceY * ty, 0, 0});
    engine::Graphics::Blit(&source, destination, m, kBlurFourTaps);
    return;
  }
  int f = 2;
  while (f < 8 && (std::max(varianceX, varianceY) - ChainVariance(f)) / (f * f) > kMaxPassVariance) f *= 2;
  const float levelX = std::max(0.0f, varianceX - ChainVariance(f)) / (f * f);
  const float levelY = std::max(0.0f, varianceY - ChainVariance(f)) / (f * f);
  const int rounds = std::clamp(static_cast<int>(std::ceil(std::max(levelX, levelY) / kMaxPassVariance)), 1, 8);

  std::vector<std::shared_ptr<engine::RenderTexture>> held;
  auto image = [&](int w, int h) {
    held.push_back(engine::RenderTexture::GetTemporary(std::max(1, w), std::max(1, h), 0, source.format()));
    return held.back();
  };
  // Downsample by 2 per step: a bilinear tap at each small pixel's centre averages a 2 x 2 block.
  engine::RenderTexture* level = &source;
  for (int step = 2; step <= f; step *= 2) {
    auto smaller = image(source.width() / step, source.height() / step);
    engine::Graphics::Blit(level, *smaller, m, kBlurResample);
    level = smaller.get();
  }
  engine::RenderTexture* spare = image(level->width(), level->height()).get();
  const float lx = 1.0f / static_cast<float>(level->width()), ly = 1.0f / static_cast<float>(level->height());
  auto pass = [&](engine::Vector4 offset) {
    m->SetVector("_BlurOffset", offset);
    engine::Graphics::Blit(level, *spare, m, kBlurAlongAxis);
    std::swap(level, spare);
  };
  for (int round = 0; round < rounds; ++round) {
    if (levelX > 0) pass({AxisTapFor(levelX / rounds) * lx, 0, 0, 0});
    if (levelY > 0) pass({0, AxisTapFor(levelY / rounds) * ly, 0, 0});
  }
  engine::Graphics::Blit(level, destination, m, kBlurResample);
  for (auto& t : held) engine::RenderTexture::ReleaseTemporary(t);
}

/* GRAYSCALE */

void Grayscale::Bind(engine::FieldBinder& b) { b.Field("intensity", intensity); }

void Grayscale::Awake() { material.Set(MaterialOf("Quarno/PostProcessing/Grayscale")); }

void Grayscale::Animate(double time, double target) {
  engine::Ref<Grayscale> self(this);
  engine::TweenManager::Default().To(
      [self]() { return self ? self->intensity : 0.0f; },
      [self](float v) {
        if (self) self->intensity = v;
      },
      static_cast<float>(target), static_cast<float>(time));
}

void Grayscale::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  engine::Material* m = material.get();
  if (intensity == 0 || !m) return Copy(source, destination);
  m->SetFloat("intensity", intensity);
  engine::ScopedPointSampling sampling(source, SameSize(source, destination));
  engine::Graphics::Blit(&source, destination, m);
}

}  // namespace Quarno::Post
