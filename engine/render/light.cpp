#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/render_world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(Light, "Light");

Vector3 Light::direction() const { return transform() ? transform()->forward() : Vector3(0, 0, 1); }

Light* Light::main() {
  Light* best = nullptr;
  for (Light* l : RenderWorld::Get().lights())
    if (!best || l->intensity > best->intensity) best = l;
  return best;
}

const std::vector<Light*>& Light::all() { return RenderWorld::Get().lights(); }

void Light::Bind(FieldBinder& b) {
  b.Enum("type", type, {"DIRECTIONAL"});
  b.Field("color", color);
  b.Field("intensity", intensity);
}

void Light::OnEnable() { RenderWorld::Get().Add(this); }
void Light::OnDisable() { RenderWorld::Get().Remove(this); }
Light::~Light() { RenderWorld::Get().Remove(this); }

}  // namespace engine
