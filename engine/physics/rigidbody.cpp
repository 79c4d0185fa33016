#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/physics_world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(Rigidbody, "Rigidbody");

namespace {
btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

Vector3 PositionMask(int c) {
  return {(c & RigidbodyConstraints::FREEZE_POSITION_X) ? 0.0f : 1.0f, (c & RigidbodyConstraints::FREEZE_POSITION_Y) ? 0.0f : 1.0f,
          (c & RigidbodyConstraints::FREEZE_POSITION_Z) ? 0.0f : 1.0f};
}
Vector3 RotationMask(int c) {
  return {(c & RigidbodyConstraints::FREEZE_ROTATION_X) ? 0.0f : 1.0f, (c & RigidbodyConstraints::FREEZE_ROTATION_Y) ? 0.0f : 1.0f,
          (c & RigidbodyConstraints::FREEZE_ROTATION_Z) ? 0.0f : 1.0f};
}
}  // namespace

Rigidbody::~Rigidbody() { detail::PhysicsWorld::Get().DestroyBodyData(this); }

// A body is simulated by Bullet when it is in the world and dynamic; otherwise the stored values rule.
static btRigidBody* Simulated(detail::BodyData* d) { return d && d->registered && !d->kinematic ? d->rb : nullptr; }

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* rb = Simulated(data_)) return FromBt(rb->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v * PositionMask(constraints_);
  if (btRigidBody* rb = Simulated(data_)) {
    rb->setLinearVelocity(ToBt(velocity_));
    rb->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* rb = Simulated(data_)) return FromBt(rb->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w * RotationMask(constraints_);
  if (btRigidBody* rb = Simulated(data_)) {
    rb->setAngularVelocity(ToBt(angularVelocity_));
    rb->activate(true);
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  const float m = std::max(mass_, 1e-6f);
  btRigidBody* rb = Simulated(data_);
  switch (mode) {
    case ForceMode::FORCE:
    case ForceMode::ACCELERATION: {
      const Vector3 f = mode == ForceMode::FORCE ? force : force * m;
      if (rb) rb->applyCentralForce(ToBt(f));
      else velocity_ += f / m * detail::PhysicsWorld::Get().stepSeconds() * PositionMask(constraints_);
      break;
    }
    case ForceMode::IMPULSE:
    case ForceMode::VELOCITY_CHANGE: {
      const Vector3 dv = (mode == ForceMode::IMPULSE ? force / m : force) * PositionMask(constraints_);
      if (rb) rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(dv));
      else velocity_ += dv;
      break;
    }
  }
  if (rb) rb->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody* rb = Simulated(data_);
  if (!rb) return;  // turning needs the body's inertia, known once it is in the world
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::FORCE: rb->applyTorque(t); break;
    case ForceMode::ACCELERATION: rb->applyTorque(rb->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::IMPULSE: rb->applyTorqueImpulse(t); break;
    case ForceMode::VELOCITY_CHANGE:
      rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddExplosionForce(float power, const Vector3& at, float radius, ForceMode mode) {
  Vector3 away = position() - at;
  const float distance = glm::length(away);
  if (radius > 0 && distance >= radius) return;
  away = distance > 1e-6f ? away / distance : Vector3(0, 1, 0);
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  AddForce(away * (power * falloff), mode);
}

Vector3 Rigidbody::position() const {
  if (data_ && data_->registered) return FromBt(data_->rb->getWorldTransform().getOrigin());
  return transform()->position();
}

Quaternion Rigidbody::rotation() const {
  if (data_ && data_->registered) {
    const btQuaternion q = data_->rb->getWorldTransform().getRotation();
    return Quaternion(q.w(), q.x(), q.y(), q.z());
  }
  return transform()->rotation();
}

void Rigidbody::SetPosition(const Vector3& p) {
  transform()->SetPosition(p);
  detail::PhysicsWorld::Get().TeleportBody(this);
}

void Rigidbody::SetRotation(const Quaternion& q) {
  transform()->SetRotation(q);
  detail::PhysicsWorld::Get().TeleportBody(this);
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!data_ || !data_->registered) {
    transform()->SetPosition(p);
    return;
  }
  data_->moveTarget = true;
  data_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!data_ || !data_->registered) {
    transform()->SetRotation(q);
    return;
  }
  data_->moveRotationTarget = true;
  data_->moveRotation = q;
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  detail::PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (useGravity == useGravity_) return;
  useGravity_ = useGravity;
  detail::PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  detail::PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::SetConstraints(int constraints) {
  constraints_ = constraints;
  velocity_ *= PositionMask(constraints);
  angularVelocity_ *= RotationMask(constraints);
  if (btRigidBody* rb = Simulated(data_)) {
    rb->setLinearVelocity(rb->getLinearVelocity() * ToBt(PositionMask(constraints)));
    rb->setAngularVelocity(rb->getAngularVelocity() * ToBt(RotationMask(constraints)));
  }
  detail::PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  detail::PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = std::max(angularDrag, 0.0f);
  detail::PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detectionMode_ = mode;
  detail::PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::Sleep() {
  btRigidBody* rb = Simulated(data_);
  if (!rb) return;
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* rb = Simulated(data_)) rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* rb = Simulated(data_);
  return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Bind(FieldBinder& b) {
  b.Field("mass", mass_);
  b.Field("drag", drag_);
  b.Field("angularDrag", angularDrag_);
  b.Field("useGravity", useGravity_);
  b.Field("isKinematic", isKinematic_);
  b.Field("constraints", constraints_);
  b.Enum("collisionDetectionMode", detectionMode_, {"DISCRETE", "CONTINUOUS"});
  b.Field("velocity", velocity_);
  b.Field("angularVelocity", angularVelocity_);
  detail::PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::OnEnable() { detail::PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() { detail::PhysicsWorld::Get().RemoveBody(this); }

}  // namespace engine
