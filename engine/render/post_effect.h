// PostEffect: processes a camera's finished image. Put it on the camera's object; enabled effects run in
// component order, each given the image so far (source) and where to write (destination). The default
// draws the source through `material` (or copies it). Only cameras drawn on a GPU run their effects.
#pragma once

#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"

namespace engine {

// Point sampling of `texture` while in scope, for a pass that draws an image of the texture's own size: each
// pixel reads its own texel, so bilinear filtering would give the same colours at twice the cost.
class ScopedPointSampling {
 public:
  explicit ScopedPointSampling(Texture& texture, bool when = true) : texture_(texture), saved_(texture.filterMode) {
    if (when) texture.filterMode = FilterMode::POINT;
  }
  ~ScopedPointSampling() { texture_.filterMode = saved_; }
  ScopedPointSampling(const ScopedPointSampling&) = delete;
  ScopedPointSampling& operator=(const ScopedPointSampling&) = delete;

 private:
  Texture& texture_;
  FilterMode saved_;
};

class PostEffect : public Behaviour {
 public:
  AssetRef<Material> material;

  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination);
  void Bind(FieldBinder& b) override { b.Field("material", material); }
};

}  // namespace engine
