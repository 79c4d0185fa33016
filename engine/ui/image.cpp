#include "engine/ui/image.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(engine::Image, "Image");

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  const std::string path = s ? s->name : std::string();
  sprite.Set(std::move(s), path);
}

SpriteFrame Image::frame() const {
  SpriteFrame f;
  if (const Sprite* s = sprite.get()) {
    const Vector4 uv = s->uv();
    f.uv = {uv.x, uv.y, uv.z - uv.x, uv.w - uv.y};
    f.size = {s->rect.width, s->rect.height};
    f.border = s->border;
    f.pixelsPerUnit = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.0f;
  }
  return f;
}

void Image::SetNativeSize() {
  const Sprite* s = sprite.get();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  const Canvas* c = canvas();
  const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  const float k = reference / (s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.0f);
  const Vector2 size(s->rect.width * k, s->rect.height * k);
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = size;
}

void Image::Populate(UiDrawList& list, const Rect& rect, const Canvas& canvas) {
  const Sprite* s = sprite.get();
  const RectTransform* rt = rectTransform();
  Key key;
  key.rect = rect;
  key.sprite = s;
  if (s) {
    key.uv = s->uv();
    key.border = s->border;
    key.pixelsPerUnit = s->pixelsPerUnit;
  }
  key.reference = canvas.referencePixelsPerUnit();
  key.type = type;
  key.preserveAspect = preserveAspect;
  key.fillCenter = fillCenter;
  key.fillClockwise = fillClockwise;
  key.fillMethod = fillMethod;
  key.fillOrigin = fillOrigin;
  key.fillAmount = fillAmount;
  key.pivot = rt ? rt->pivot : Vector2(0.5f);
  if (!built_ || !(key == key_)) {
    key_ = key;
    built_ = true;
    ++version_;
    const SpriteFrame f = frame();
    vertices_.clear();
    const Color white = Color::White();
    Rect r = rect;
    if (preserveAspect && s && (type == Type::SIMPLE || type == Type::FILLED))
      r = ImageGeometry::PreserveAspect(rect, f.size, key.pivot);
    switch (type) {
      case Type::SIMPLE: ImageGeometry::Simple(r, f, white, vertices_); break;
      case Type::SLICED:
        ImageGeometry::Sliced(r, f, white, key.reference / f.pixelsPerUnit, fillCenter, vertices_);
        break;
      case Type::FILLED:
        ImageGeometry::Filled(r, f, white, fillMethod, fillOrigin, fillClockwise, fillAmount, vertices_);
        break;
    }
  }
  list.SetTexture(s ? s->texture : nullptr);
  list.AddTriangles(vertices_.data(), vertices_.size(), list.multiplier(), screen_, version_);
}

void Image::Bind(FieldBinder& b) {
  Graphic::Bind(b);
  b.Field("sprite", sprite);
  b.Field("material", material);
  b.Enum("type", type, {"Simple", "Sliced", "Filled"});
  b.Field("preserveAspect", preserveAspect);
  b.Field("fillCenter", fillCenter);
  b.Enum("fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
  b.Field("fillOrigin", fillOrigin);
  b.Field("fillClockwise", fillClockwise);
  b.Field("fillAmount", fillAmount);
}

}  // namespace engine
