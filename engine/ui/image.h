// Image: draws a sprite (or plain colour without one) in its rectangle: simple, sliced by the sprite's
// border, or filled (horizontal, vertical, radial 90/180/360 by fillAmount from fillOrigin).
#pragma once

#include <vector>

#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { SIMPLE, SLICED, FILLED };

  AssetRef<Sprite> sprite;
  AssetRef<Material> material;  // kept for game code; the UI draws sprites with its own blending
  Type type = Type::SIMPLE;
  bool preserveAspect = false;
  bool fillCenter = true;  // sliced: draw the middle part
  FillMethod fillMethod = FillMethod::RADIAL360;
  int fillOrigin = 0;      // see ImageGeometry::Filled
  bool fillClockwise = true;
  float fillAmount = 1.0f;

  void SetSprite(std::shared_ptr<Sprite> s);
  // Sizes the rectangle to the sprite's pixels scaled by the canvas's reference pixels per unit.
  void SetNativeSize();
  // The sprite as the geometry sees it (the whole white texture without a sprite).
  SpriteFrame frame() const;

  void Populate(UiDrawList& list, const Rect& rect, const Canvas& canvas) override;
  void Bind(FieldBinder& b) override;

 private:
  // The last geometry and what it was built from.
  struct Key {
    Rect rect;
    const Sprite* sprite = nullptr;
    Vector4 uv{0}, border{0};
    float pixelsPerUnit = 0, reference = 0;
    Type type = Type::SIMPLE;
    bool preserveAspect = false, fillCenter = true, fillClockwise = true;
    FillMethod fillMethod = FillMethod::RADIAL360;
    int fillOrigin = 0;
    float fillAmount = 1;
    Vector2 pivot{0};
    bool operator==(const Key&) const = default;
  };
  Key key_;
  bool built_ = false;
  std::vector<UiDrawVertex> vertices_;
  uint64_t version_ = 0;  // counts rebuilds of vertices_
  UiVertexCache screen_;
};

}  // namespace engine
