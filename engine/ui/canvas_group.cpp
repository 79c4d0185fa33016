#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_objects.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(engine::CanvasGroup, "CanvasGroup");

void CanvasGroup::Bind(FieldBinder& b) {
  b.Field("alpha", alpha);
  b.Field("interactable", interactable);
  b.Field("blocksRaycasts", blocksRaycasts);
  b.Field("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::OnEnable() { UiObjects::Of(gameObject()).group = this; }

void CanvasGroup::OnDisable() {
  UiObject& o = UiObjects::Of(gameObject());
  if (o.group == this) o.group = nullptr;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    const UiObject* entry = UiObjects::Find(o);
    if (!entry || !entry->group) continue;
    if (!entry->group->interactable) return false;
    if (entry->group->ignoreParentGroups) return true;
  }
  return true;
}

}  // namespace engine
