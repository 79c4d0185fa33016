#include "engine/ui/mask.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_objects.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(engine::Mask, "Mask");

void Mask::Bind(FieldBinder& b) { b.Field("showMaskGraphic", showMaskGraphic); }

void Mask::OnEnable() { UiObjects::Of(gameObject()).mask = this; }

void Mask::OnDisable() {
  UiObject& o = UiObjects::Of(gameObject());
  if (o.mask == this) o.mask = nullptr;
}

}  // namespace engine
