// Internal: the few physics-body operations the node lifecycle needs, each a no-op without a body.
#pragma once

#include "engine/core/types.h"

namespace engine {
class Rigidbody;
}

namespace Quarno::RigidbodyAccess {
engine::Vector3 Velocity(engine::Rigidbody* body);
engine::Vector3 AngularVelocity(engine::Rigidbody* body);
void SetVelocity(engine::Rigidbody* body, const engine::Vector3& v);
void SetAngularVelocity(engine::Rigidbody* body, const engine::Vector3& v);
void ResetVelocities(engine::Rigidbody* body);
bool IsKinematic(engine::Rigidbody* body);
void SetKinematic(engine::Rigidbody* body, bool kinematic);
}  // namespace Quarno::RigidbodyAccess
