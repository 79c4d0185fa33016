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
// Where the side taps of one along-axis pass go (texels out) for a variance in texels squared: they take 5/16
// each, so taps t out give 0.625 t^2, and a tap less than a texel out, mixing the centre texel with its
// neighbour, 0.625 t.
float AxisTapFor(float variance) { return variance <= 0.625f ? variance / 0.625f : std::sqrt(variance / 0.625f); }
// Variance (pixels squared) that a box downsample by `f` and the bilinear way back add on their own.
float ChainVariance(int f) { return f <= 1 ? 0.0f : (3.0f * f * f - 1) / 12.0f; }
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
  {
    // On a source four times the target's size the four taps fall on texel centres: point sampling reads the
    // same colours for less.
    const bool exact = source.width() == 4 * renderTexture2->width() && source.height() == 4 * renderTexture2->height();
    engine::ScopedPointSampling sampling(source, exact);
    engine::Graphics::Blit(&source, *renderTexture2, m, 1);
  }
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
  // tent of taps `spread` apart). Up to a pixel on both axes: four bilinear taps at full size. Beyond: each axis
  // is box-downsampled by 1, 2, 4, 8 or 16 as its spread needs, blurred there and drawn back up bilinearly.
  const float varianceX = radius * horizontalStep * radius * horizontalStep / 2;
  const float varianceY = radius * verticalStep * radius * verticalStep / 2;
  if (std::max(varianceX, varianceY) <= 0.5f) {
    // Taps at (+-o, +-o) texels weigh the centre texel 1 - o and each neighbour o / 2: variance o. Up to
    // o = 1/2 (a [1 2 1] / 4 tent); beyond, the centre would weigh less than its neighbours.
    m->SetVector("_BlurOffset", {varianceX / static_cast<float>(source.width()),
                                 varianceY / static_cast<float>(source.height()), 0, 0});
    engine::Graphics::Blit(&source, destination, m, kBlurFourTaps);
    return;
  }
  struct Axis {
    int f = 1;             // downsample factor
    float variance = 0;    // left to the blur passes, in texels of the small image
  };
  auto plan = [](float variance) {
    Axis a;
    while (a.f < 16 && (variance - ChainVariance(a.f)) / (a.f * a.f) > kMaxPassVariance) a.f *= 2;
    a.variance = std::max(0.0f, variance - ChainVariance(a.f)) / (a.f * a.f);
    return a;
  };
  const Axis ax = plan(varianceX), ay = plan(varianceY);
  // Clamped as a float: an endless spread must not overflow the count.
  const int rounds =
      static_cast<int>(std::clamp(std::ceil(std::max(ax.variance, ay.variance) / kMaxPassVariance), 1.0f, 16.0f));

  std::vector<std::shared_ptr<engine::RenderTexture>> held;
  auto image = [&](int w, int h) {
    held.push_back(engine::RenderTexture::GetTemporary(std::max(1, w), std::max(1, h), 0, source.format()));
    return held.back().get();
  };
  // Downsample by 2 per step on each axis that needs it: a bilinear tap at a small pixel's centre averages the
  // two texels it covers.
  engine::RenderTexture* level = &source;
  for (int step = 2; step <= std::max(ax.f, ay.f); step *= 2) {
    auto* smaller = image(source.width() / std::min(step, ax.f), source.height() / std::min(step, ay.f));
    engine::Graphics::Blit(level, *smaller, m, kBlurResample);
    level = smaller;
  }
  struct Pass {
    engine::Vector4 offset;
  };
  std::vector<Pass> passes;
  for (int round = 0; round < rounds; ++round) {
    if (ax.variance > 0)
      passes.push_back({{AxisTapFor(ax.variance / rounds) / static_cast<float>(level->width()), 0, 0, 0}});
    if (ay.variance > 0)
      passes.push_back({{0, AxisTapFor(ay.variance / rounds) / static_cast<float>(level->height()), 0, 0}});
  }
  const bool downsampled = level != &source;
  engine::RenderTexture* spare = nullptr;
  for (size_t i = 0; i < passes.size(); ++i) {
    // At full size the last pass writes the result; otherwise the way back up does.
    const bool last = !downsampled && i + 1 == passes.size();
    if (!last && !spare) spare = image(level->width(), level->height());
    m->SetVector("_BlurOffset", passes[i].offset);
    engine::Graphics::Blit(level, last ? destination : *spare, m, kBlurAlongAxis);
    if (last) break;
    if (level == &source) {
      level = spare;
      spare = nullptr;
    } else {
      std::swap(level, spare);
    }
  }
  if (downsampled || passes.empty()) engine::Graphics::Blit(level, destination, m, kBlurResample);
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
