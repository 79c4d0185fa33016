// Collider: the shape of a game object for contacts, triggers and raycasts (see BoxCollider, SphereCollider).
// A collider belongs to the nearest enabled Rigidbody on its object or an ancestor and moves with it; without one
// it is static and follows its transform when that moves. Shapes take the transform's world scale.
// Switching a collider off (disabling it, deactivating or destroying its object) drops its contacts without an exit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderData;
class PhysicsWorld;
struct PhysicsAccess;
}  // namespace detail

class Collider : public Behaviour {
 public:
  enum class Shape { BOX, SPHERE };

  ~Collider() override;

  virtual Shape shape() const = 0;
  // Centre of the shape in the object's local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  // A trigger reports overlaps (OnTrigger*) and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Surface material: friction 0..1 and bounciness 0..1, each averaged with the other collider's.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;
  // World-space centre of the shape.
  Vector3 worldCenter() const;

  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this when their dimensions change.
  void ShapeChanged();

 private:
  friend class detail::PhysicsWorld;
  friend struct detail::PhysicsAccess;
  Vector3 center_{0, 0, 0};
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  detail::ColliderData* data_ = nullptr;
};

}  // namespace engine
