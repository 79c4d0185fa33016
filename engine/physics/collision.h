// What the contact hooks receive: the other collider of a touching pair, its contact points and the impact.
#pragma once

#include <span>

#include "engine/core/types.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One point of a contact, seen from the receiving collider.
struct ContactPoint {
  Vector3 point{0, 0, 0};   // world position, midway between the two surfaces
  Vector3 normal{0, 1, 0};  // unit normal pointing from the other collider towards this one
  float separation = 0.0f;  // distance between the surfaces; negative when they overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// A collision as one side of the pair sees it (valid only during the hook call).
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null for a static collider
  // This body's velocity minus the other's, both as they were before the step (the approach velocity on enter).
  Vector3 relativeVelocity{0, 0, 0};
  // Total impulse the solver applied to this side in the step.
  Vector3 impulse{0, 0, 0};
  // Empty for an exit.
  std::span<const ContactPoint> contacts;

  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

}  // namespace engine
