// PostEffect: processes a camera's finished image. Put it on the camera's object; enabled effects run in
// component order, each given the image so far (source) and where to write (destination). The default
// draws the source through `material` (or copies it). Only cameras drawn on a GPU run their effects.
#pragma once

#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"

namespace engine {

class PostEffect : public Behaviour {
 public:
  AssetRef<Material> material;

  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination);
  void Bind(FieldBinder& b) override { b.Field("material", material); }
};

}  // namespace engine
