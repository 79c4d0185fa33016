#include "engine/ui/rect_mask_2d.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_objects.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(engine::RectMask2D, "RectMask2D");

void RectMask2D::OnEnable() { UiObjects::Of(gameObject()).rectMask = this; }

void RectMask2D::OnDisable() {
  UiObject& o = UiObjects::Of(gameObject());
  if (o.rectMask == this) o.rectMask = nullptr;
}

}  // namespace engine
