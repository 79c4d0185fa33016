#include "engine/physics/box_collider.h"

#include "engine/core/registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(BoxCollider, "BoxCollider");

void BoxCollider::SetSize(const Vector3& size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider::Bind(FieldBinder& b) {
  Collider::Bind(b);
  b.Field("size", size_);
}

}  // namespace engine
