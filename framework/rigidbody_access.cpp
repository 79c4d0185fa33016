#include "framework/rigidbody_access.h"

#if __has_include("engine/physics/rigidbody.h")
#include "engine/physics/rigidbody.h"
#define QUARNO_HAS_RIGIDBODY 1
#endif

namespace Quarno::RigidbodyAccess {

#ifdef QUARNO_HAS_RIGIDBODY
engine::Vector3 Velocity(engine::Rigidbody* body) { return body ? body->velocity() : engine::Vector3(0); }
engine::Vector3 AngularVelocity(engine::Rigidbody* body) { return body ? body->angularVelocity() : engine::Vector3(0); }
void SetVelocity(engine::Rigidbody* body, const engine::Vector3& v) {
  if (body) body->SetVelocity(v);
}
void SetAngularVelocity(engine::Rigidbody* body, const engine::Vector3& v) {
  if (body) body->SetAngularVelocity(v);
}
bool IsKinematic(engine::Rigidbody* body) { return body && body->isKinematic(); }
void SetKinematic(engine::Rigidbody* body, bool kinematic) {
  if (body) body->SetKinematic(kinematic);
}
#else
engine::Vector3 Velocity(engine::Rigidbody*) { return engine::Vector3(0); }
engine::Vector3 AngularVelocity(engine::Rigidbody*) { return engine::Vector3(0); }
void SetVelocity(engine::Rigidbody*, const engine::Vector3&) {}
void SetAngularVelocity(engine::Rigidbody*, const engine::Vector3&) {}
bool IsKinematic(engine::Rigidbody*) { return false; }
void SetKinematic(engine::Rigidbody*, bool) {}
#endif

void ResetVelocities(engine::Rigidbody* body) {
  SetVelocity(body, engine::Vector3(0));
  SetAngularVelocity(body, engine::Vector3(0));
}

}  // namespace Quarno::RigidbodyAccess
