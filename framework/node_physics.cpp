#include "framework/node_physics.h"

#include "engine/physics/rigidbody.h"

namespace Quarno {
namespace {
engine::Vector3 V(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}
}  // namespace

engine::Vector3 Node_Physics::GetVelocity(const Node* node) {
  const engine::Rigidbody* b = node->components.rigidBody;
  return b ? b->velocity() : engine::Vector3(0);
}

engine::Vector3 Node_Physics::GetAngularVelocity(const Node* node) {
  const engine::Rigidbody* b = node->components.rigidBody;
  return b ? b->angularVelocity() : engine::Vector3(0);
}

void Node_Physics::SetVelocity(Node* node, const engine::Vector3& v) {
  if (engine::Rigidbody* b = node->components.rigidBody) b->SetVelocity(v);
}
void Node_Physics::SetVelocity(Node* node, double x, double y, double z) { SetVelocity(node, V(x, y, z)); }
void Node_Physics::SetVelocityX(Node* node, double x) {
  const engine::Vector3 v = GetVelocity(node);
  SetVelocity(node, x, v.y, v.z);
}
void Node_Physics::SetVelocityY(Node* node, double y) {
  const engine::Vector3 v = GetVelocity(node);
  SetVelocity(node, v.x, y, v.z);
}
void Node_Physics::SetVelocityZ(Node* node, double z) {
  const engine::Vector3 v = GetVelocity(node);
  SetVelocity(node, v.x, v.y, z);
}

void Node_Physics::SetAngularVelocity(Node* node, const engine::Vector3& v) {
  if (engine::Rigidbody* b = node->components.rigidBody) b->SetAngularVelocity(v);
}
void Node_Physics::SetAngularVelocity(Node* node, double x, double y, double z) { SetAngularVelocity(node, V(x, y, z)); }
void Node_Physics::SetAngularVelocityX(Node* node, double x) {
  const engine::Vector3 v = GetAngularVelocity(node);
  SetAngularVelocity(node, x, v.y, v.z);
}
void Node_Physics::SetAngularVelocityY(Node* node, double y) {
  const engine::Vector3 v = GetAngularVelocity(node);
  SetAngularVelocity(node, v.x, y, v.z);
}
void Node_Physics::SetAngularVelocityZ(Node* node, double z) {
  const engine::Vector3 v = GetAngularVelocity(node);
  SetAngularVelocity(node, v.x, v.y, z);
}

void Node_Physics::ResetVelocity(Node* node) {
  SetVelocity(node, engine::Vector3(0));
  SetAngularVelocity(node, engine::Vector3(0));
}

// These expect a body; without one they do nothing rather than fail.
void Node_Physics::SetForce(Node* node, double x, double y, double z) {
  if (engine::Rigidbody* b = node->components.rigidBody) b->AddForce(V(x, y, z));
}
void Node_Physics::SetTorque(Node* node, double x, double y, double z) {
  if (engine::Rigidbody* b = node->components.rigidBody) b->AddTorque(V(x, y, z));
}
void Node_Physics::SetExplosionForce(Node* node, const engine::Vector3& position, double radius, double power) {
  if (engine::Rigidbody* b = node->components.rigidBody)
    b->AddExplosionForce(static_cast<float>(power), position, static_cast<float>(radius));
}

bool Node_Physics::GetGravity(const Node* node) {
  const engine::Rigidbody* b = node->components.rigidBody;
  return b && b->useGravity();
}
void Node_Physics::SetGravity(Node* node, bool state) {
  if (engine::Rigidbody* b = node->components.rigidBody) b->SetUseGravity(state);
}

bool Node_Physics::GetSimulate(const Node* node) {
  const engine::Rigidbody* b = node->components.rigidBody;
  return b && !b->isKinematic();
}
void Node_Physics::SetSimulate(Node* node, bool state) {
  if (engine::Rigidbody* b = node->components.rigidBody) b->SetKinematic(!state);
}

}  // namespace Quarno
