#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider::~Collider() { detail::PhysicsWorld::Get().DestroyColliderData(this); }

void Collider::SetCenter(const Vector3& center) {
  if (center == center_) return;
  center_ = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  ShapeChanged();
}

void Collider::ShapeChanged() { detail::PhysicsWorld::Get().ColliderChanged(this); }

Rigidbody* Collider::attachedRigidbody() const { return detail::PhysicsWorld::Get().AttachedBody(this); }

Vector3 Collider::worldCenter() const { return transform()->TransformPoint(center_); }

void Collider::Bind(FieldBinder& b) {
  bool on = enabled();
  b.Field("enabled", on);
  if (on != enabled()) SetEnabled(on);
  b.Field("center", center_);
  b.Field("isTrigger", isTrigger_);
  b.Field("friction", friction_);
  b.Field("bounciness", bounciness_);
  ShapeChanged();
}

void Collider::OnEnable() { detail::PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() { detail::PhysicsWorld::Get().RemoveCollider(this); }

}  // namespace engine
