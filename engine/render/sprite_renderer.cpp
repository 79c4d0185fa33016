#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/default_materials.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(SpriteRenderer, "SpriteRenderer");

Vector2 SpriteRenderer::drawSize() const {
  if (drawMode == SpriteDrawMode::SLICED) return size;
  return sprite_ ? sprite_->bounds() : Vector2(0);
}

Bounds SpriteRenderer::bounds() const {
  const Transform* t = transform();
  const Vector2 s = drawSize();
  const Vector2 pivot = sprite_ ? sprite_->pivot : Vector2(0.5f);
  const Vector2 lo(-pivot.x * s.x, -pivot.y * s.y);
  const Bounds local = Bounds::FromMinMax(Vector3(lo, 0), Vector3(lo + s, 0));
  return t ? local.Transformed(t->localToWorldMatrix()) : local;
}

void SpriteRenderer::Bind(FieldBinder& b) {
  Renderer::Bind(b);
  b.Field("sprite", sprite_);
  b.Field("color", color);
  b.Field("flipX", flipX);
  b.Field("flipY", flipY);
  b.Enum("drawMode", drawMode, {"SIMPLE", "SLICED"});
  b.Field("size", size);
}

const Material& SpriteRenderer::DefaultMaterial() const { return DefaultMaterials::Sprite(); }

}  // namespace engine
