// Graphics: immediate drawing into render textures: blits through a material (post effects, masks).
#pragma once

#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace engine {

class Graphics {
 public:
  // Draws `source` over the whole of `destination` through `material`'s shader pass `pass` (-1: every pass in
  // order); no material copies. `source` may be null (the shader draws without it) and may be `destination`.
  // Headless: a plain copy of the source (shaders do not run).
  static void Blit(const Texture* source, RenderTexture& destination, const Material* material = nullptr, int pass = -1);
  static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                   const std::shared_ptr<Material>& material = nullptr, int pass = -1) {
    if (destination) Blit(source.get(), *destination, material.get(), pass);
  }
  // Number of blits so far (tests).
  static size_t blitCount();
};

}  // namespace engine
