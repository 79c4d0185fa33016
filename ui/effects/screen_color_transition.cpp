/*
 * Fades a camera image to or from a colour by moving one alpha value at a signed rate. The Begin
 * calls only set the rate, and the colour if given; Update then moves alpha each frame, and
 * OnRenderImage hands it to the material made in Awake. Being enabled is part of the state: the
 * component turns itself off at alpha 0.
 */
#include "ui/effects/screen_color_transition.h"

#include <algorithm>

#include "engine/app/time.h"
#include "engine/core/registry.h"
#include "engine/render/graphics.h"
#include "engine/render/shader.h"

namespace Colr {

ENGINE_REGISTER_COMPONENT(Colr::ScreenColorTransition);

namespace {
// Alpha change per second: 0.5 s gives 2. A time of zero or less gives a rate so steep that the
// clamp in Update makes it a jump.
float Rate(float sign, float time) { return time > 0 ? sign / time : sign * 1e9f; }
}  // namespace

void ScreenColorTransition::Bind(engine::FieldBinder& b) {
  b.Field("color", color);
  b.Field("fadeIn", fadeIn);
  b.Field("duration", duration);
}

void ScreenColorTransition::Awake() {
  auto shader = engine::Shader::Find(kShader);
  if (!shader) return SetEnabled(false);
  fadeMaterial = engine::Material::Create(shader);
  if (!fadeMaterial) return SetEnabled(false);
  if (fadeIn) {
    alpha = 1;
    alphaRate = Rate(-1, duration);
  } else {
    alpha = 0;
    SetEnabled(false);
  }
}

void ScreenColorTransition::Begin(float rate) {
  alphaRate = rate;
  // Without the material from Awake there is nothing to blend with, so the component stays off.
  if (fadeMaterial) SetEnabled(true);
}

void ScreenColorTransition::BeginFadeIn() { Begin(Rate(-1, duration)); }
void ScreenColorTransition::BeginFadeIn(float time) { Begin(Rate(-1, time)); }
void ScreenColorTransition::BeginFadeIn(float time, engine::Color c) {
  color = c;
  Begin(Rate(-1, time));
}
void ScreenColorTransition::BeginFadeOut() { Begin(Rate(1, duration)); }
void ScreenColorTransition::BeginFadeOut(float time) { Begin(Rate(1, time)); }
void ScreenColorTransition::BeginFadeOut(float time, engine::Color c) {
  color = c;
  Begin(Rate(1, time));
}

void ScreenColorTransition::Update() {
  alpha = std::clamp(alpha + alphaRate * engine::Time::deltaTime(), 0.0f, 1.0f);
  // Alpha 1 does not switch it off: after a fade out the colour must stay on the picture.
  if (alpha <= 0) SetEnabled(false);
}

void ScreenColorTransition::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  if (!fadeMaterial) return engine::Graphics::Blit(&source, destination, nullptr);
  fadeMaterial->color = color;
  fadeMaterial->SetFloat("_Alpha", alpha);
  engine::Graphics::Blit(&source, destination, fadeMaterial.get());
}

}  // namespace Colr
