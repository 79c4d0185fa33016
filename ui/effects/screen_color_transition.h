// A full-screen colour fade on a camera's image: the picture is blended with `color` by `alpha`, which runs
// toward 0 (fade in) or 1 (fade out) at 1 / duration per second. Fully faded in, the component switches off.
#pragma once

#include <memory>

#include "engine/core/types.h"
#include "engine/render/post_effect.h"

namespace Colr {

class ScreenColorTransition : public engine::PostEffect {
 public:
  static constexpr const char* kShader = "Hidden/ScreenColorTransition";

  engine::Color color = engine::Color::Black();
  bool fadeIn = false;
  float duration = 1.0f;
  std::shared_ptr<engine::Material> fadeMaterial;
  float alpha = 0;
  float alphaRate = 0;

  // Each starts from the current alpha and switches the component on; the duration field is kept.
  void BeginFadeIn();
  void BeginFadeIn(float time);
  void BeginFadeIn(float time, engine::Color c);
  void BeginFadeOut();
  void BeginFadeOut(float time);
  void BeginFadeOut(float time, engine::Color c);

  void Bind(engine::FieldBinder& b) override;
  void Awake() override;
  void Update() override;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

 private:
  void Begin(float rate);
};

}  // namespace Colr
