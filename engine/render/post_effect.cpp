#include "engine/render/post_effect.h"

#include "engine/core/registry.h"
#include "engine/render/graphics.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(PostEffect, "PostEffect");

void PostEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
  Graphics::Blit(&source, destination, material.get());
}

}  // namespace engine
