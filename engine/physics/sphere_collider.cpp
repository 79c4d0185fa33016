#include "engine/physics/sphere_collider.h"

#include "engine/core/registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(SphereCollider, "SphereCollider");

void SphereCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::Bind(FieldBinder& b) {
  Collider::Bind(b);
  b.Field("radius", radius_);
}

}  // namespace engine
