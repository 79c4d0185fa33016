// Full-screen camera post effects: bloom, blur and grayscale. Put one on a camera's object; each draws the
// camera's image through its shader (assets/shaders/Quarno/PostProcessing/*.frag) and copies it unchanged when
// its strength is 0.
#pragma once

#include <memory>

#include "engine/render/post_effect.h"

namespace Quarno::Post {

class Bloom : public engine::PostEffect {
 public:
  float intensity = 0.5f;
  float threshhold = 0.6f;
  float blur = 1.0f;
  bool extraBlur = false;
  std::shared_ptr<engine::RenderTexture> renderTexture1, renderTexture2;

  // The bright-pass scale: intensity / (1 - threshhold), kept finite at a threshold of 1 or more.
  float BrightScale() const;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
  void Bind(engine::FieldBinder& b) override;
  void Awake() override;
};

class Blur : public engine::PostEffect {
 public:
  float horizontalStep = 1.0f;
  float verticalStep = 1.0f;
  float radius = 0.0f;

  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
  void Bind(engine::FieldBinder& b) override;
  void Awake() override;
};

class Grayscale : public engine::PostEffect {
 public:
  float intensity = 0.0f;

  // Tweens `intensity` to `target` over `time` seconds with the default ease (a tween of no node).
  void Animate(double time, double target);
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
  void Bind(engine::FieldBinder& b) override;
  void Awake() override;
};

}  // namespace Quarno::Post
