#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_objects.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject()->rectTransform(); }

Canvas* Graphic::canvas() const {
  const UiObject* o = UiObjects::Find(gameObject());
  return o ? o->canvas : nullptr;
}

void Graphic::Bind(FieldBinder& b) {
  b.Field("color", color);
  b.Field("raycastTarget", raycastTarget);
}

void Graphic::OnEnable() { UiObjects::Of(gameObject()).graphic = this; }

void Graphic::OnDisable() {
  UiObject& o = UiObjects::Of(gameObject());
  if (o.graphic == this) o.graphic = nullptr;
}

}  // namespace engine
