#include "engine/ui/ui_mesh.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_objects.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(engine::UIMesh, "UIMesh");

void UIMesh::Bind(FieldBinder& b) {
  b.Field("mesh", mesh);
  b.Field("material", material);
}

void UIMesh::OnEnable() { UiObjects::Of(gameObject()).mesh = this; }

void UIMesh::OnDisable() {
  UiObject& o = UiObjects::Of(gameObject());
  if (o.mesh == this) o.mesh = nullptr;
}

}  // namespace engine
