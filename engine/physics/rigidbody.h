// Rigidbody: makes an object move under physics. Its colliders (on the object and on children without a body of
// their own) form its shape. A kinematic body is moved by its transform (code, tweens) or MovePosition and carries
// and pushes dynamic bodies; a dynamic body writes its motion back to the transform after each physics step.
// Changing a dynamic body's transform from code places the body there and keeps its velocities.
#pragma once

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace engine {

namespace detail {
struct BodyData;
class PhysicsWorld;
struct PhysicsAccess;
}  // namespace detail

// How AddForce and AddTorque apply their vector.
enum class ForceMode {
  FORCE,           // mass * distance / s^2, over the next step
  ACCELERATION,    // distance / s^2, over the next step, whatever the mass
  IMPULSE,         // mass * distance / s, at once
  VELOCITY_CHANGE  // distance / s, at once, whatever the mass
};

// How a body's motion is checked against other colliders.
enum class CollisionDetectionMode {
  DISCRETE,   // contacts at the step's positions only
  CONTINUOUS  // swept between steps, so fast bodies cannot pass through thin colliders
};

// Axes a body may not move along or turn about (world axes), as bit flags.
struct RigidbodyConstraints {
  enum : int {
    NONE = 0,
    FREEZE_POSITION_X = 1 << 1,
    FREEZE_POSITION_Y = 1 << 2,
    FREEZE_POSITION_Z = 1 << 3,
    FREEZE_ROTATION_X = 1 << 4,
    FREEZE_ROTATION_Y = 1 << 5,
    FREEZE_ROTATION_Z = 1 << 6,
    FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z,
    FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z,
    FREEZE_ALL = FREEZE_POSITION | FREEZE_ROTATION,
  };
};

class Rigidbody : public Behaviour {
 public:
  ~Rigidbody() override;

  /* MOTION */
  // World velocity in units per second. A kinematic body keeps what is set here for when it becomes dynamic again.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  // World angular velocity in radians per second.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& angularVelocity);
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::FORCE);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::FORCE);
  // A push away from `position`, `power` at the centre falling linearly to 0 at `radius` (0: no falloff).
  void AddExplosionForce(float power, const Vector3& position, float radius, ForceMode mode = ForceMode::FORCE);

  /* PLACEMENT */
  // The body's world position and rotation.
  Vector3 position() const;
  Quaternion rotation() const;
  // Places the body (and its transform) at once, keeping its velocities.
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  // Moves the body there during the next step: a kinematic body sweeps there (pushing what is in the way),
  // a dynamic body is placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  /* SETTINGS */
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool isKinematic() const { return isKinematic_; }
  // Kinematic on: the body stops, keeping its velocities for later. Off: it moves on with the stored velocities.
  void SetKinematic(bool kinematic);
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints);
  // Velocity lost per second: v *= 1 / (1 + drag * dt) each step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  CollisionDetectionMode collisionDetectionMode() const { return detectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  /* SLEEP */
  // A sleeping body is not simulated until something touches, moves or pushes it.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  friend struct detail::PhysicsAccess;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = RigidbodyConstraints::NONE;
  CollisionDetectionMode detectionMode_ = CollisionDetectionMode::DISCRETE;
  // Velocities while the body is not simulated (kinematic, or not yet in the world).
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  detail::BodyData* data_ = nullptr;
};

}  // namespace engine
