// Node_Physics: a node's physics body. Without a body every setter does nothing and every vector getter
// reads (0, 0, 0).
#pragma once

#include "engine/core/types.h"
#include "framework/node.h"

namespace Quarno {

struct Node_Physics {
  static engine::Vector3 GetVelocity(const Node* node);
  static float GetVelocityX(const Node* node) { return GetVelocity(node).x; }
  static float GetVelocityY(const Node* node) { return GetVelocity(node).y; }
  static float GetVelocityZ(const Node* node) { return GetVelocity(node).z; }
  static engine::Vector3 GetAngularVelocity(const Node* node);
  static float GetAngularVelocityX(const Node* node) { return GetAngularVelocity(node).x; }
  static float GetAngularVelocityY(const Node* node) { return GetAngularVelocity(node).y; }
  static float GetAngularVelocityZ(const Node* node) { return GetAngularVelocity(node).z; }

  static void SetVelocity(Node* node, const engine::Vector3& v);
  static void SetVelocity(Node* node, double x, double y, double z);
  // z to 0.
  static void SetVelocity(Node* node, double x, double y) { SetVelocity(node, x, y, 0); }
  static void SetVelocity(Node* node, const engine::Vector2& v) { SetVelocity(node, v.x, v.y, 0); }
  static void SetVelocityX(Node* node, double x);
  static void SetVelocityY(Node* node, double y);
  static void SetVelocityZ(Node* node, double z);

  static void SetAngularVelocity(Node* node, const engine::Vector3& v);
  static void SetAngularVelocity(Node* node, double x, double y, double z);
  static void SetAngularVelocity(Node* node, double x, double y) { SetAngularVelocity(node, x, y, 0); }
  static void SetAngularVelocity(Node* node, const engine::Vector2& v) { SetAngularVelocity(node, v.x, v.y, 0); }
  static void SetAngularVelocityX(Node* node, double x);
  static void SetAngularVelocityY(Node* node, double y);
  static void SetAngularVelocityZ(Node* node, double z);

  // Velocity and angular velocity to (0, 0, 0).
  static void ResetVelocity(Node* node);
  // Adds a force, a torque, an explosion force of `power` from `position` reaching `radius`.
  static void SetForce(Node* node, double x, double y, double z);
  static void SetTorque(Node* node, double x, double y, double z);
  static void SetExplosionForce(Node* node, const engine::Vector3& position, double radius, double power);

  static bool GetGravity(const Node* node);
  static void SetGravity(Node* node, bool state);
  // Simulated (not kinematic); false without a body.
  static bool GetSimulate(const Node* node);
  // Simulated when true, kinematic when false.
  static void SetSimulate(Node* node, bool state);
  static void EnableSimulations(Node* node) { SetSimulate(node, true); }
  static void DisableSimulations(Node* node) { SetSimulate(node, false); }
};

}  // namespace Quarno
