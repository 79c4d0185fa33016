#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Vector3 Physics::gravity() { return detail::PhysicsWorld::Get().gravity(); }

void Physics::SetGravity(const Vector3& gravity) { detail::PhysicsWorld::Get().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  detail::PhysicsWorld::Get().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
  return !detail::PhysicsWorld::Get().LayersCollide(layerA, layerB);
}

int Physics::solverIterations() { return detail::PhysicsWorld::Get().solverIterations(); }

void Physics::SetSolverIterations(int iterations) { detail::PhysicsWorld::Get().SetSolverIterations(iterations); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, bool hitTriggers) {
  detail::RaycastHitData data;
  if (!detail::PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hitTriggers, data)) return false;
  hit.point = data.point;
  hit.normal = data.normal;
  hit.distance = data.distance;
  hit.collider = data.collider;
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      bool hitTriggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

void Physics::Simulate(float seconds) { detail::PhysicsWorld::Get().Step(seconds); }

}  // namespace engine
