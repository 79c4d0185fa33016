#include "framework/post_effects.h"

#include <algorithm>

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
  engine::Graphics::Blit(&source, destination, m);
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
  engine::Graphics::Blit(&source, destination, m);
}

}  // namespace Quarno::Post
