// SpriteRenderer: draws a sprite as a quad in the object's xy plane (facing -z), tinted, flipped, at the
// sprite's own size (SIMPLE) or at a chosen size with its 9-slice border kept (SLICED). Default material:
// unlit, transparent, no fog.
#pragma once

#include "engine/assets/resources.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { SIMPLE, SLICED };

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(RendererKind::SPRITE) {}

  Sprite* sprite() const { return sprite_.get(); }
  const std::shared_ptr<Sprite>& sharedSprite() const { return sprite_.shared(); }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_.Set(std::move(sprite)); }

  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::SIMPLE;
  Vector2 size{1, 1};  // world units, SLICED only

  // The drawn size in local units.
  Vector2 drawSize() const;
  Bounds bounds() const override;
  void Bind(FieldBinder& b) override;

 protected:
  const Material& DefaultMaterial() const override;

 private:
  AssetRef<Sprite> sprite_;
};

}  // namespace engine
