// Node_Rotation: a node's local Euler angles in degrees.
#pragma once

#include "engine/core/types.h"
#include "framework/node.h"

namespace Quarno {

struct Node_Rotation {
  static engine::Vector3 GetRotation(const Node* node);
  static float GetRotationX(const Node* node) { return GetRotation(node).x; }
  static float GetRotationY(const Node* node) { return GetRotation(node).y; }
  static float GetRotationZ(const Node* node) { return GetRotation(node).z; }
  static void SetRotation(Node* node, double x, double y, double z);
  static void SetRotation(Node* node, const engine::Vector3& r) { SetRotation(node, r.x, r.y, r.z); }
  // (0, 0, rotation).
  static void SetRotation(Node* node, double rotation) { SetRotation(node, 0, 0, rotation); }
  // One angle; the other two kept.
  static void SetRotationX(Node* node, double rotation);
  static void SetRotationY(Node* node, double rotation);
  static void SetRotationZ(Node* node, double rotation);
};

}  // namespace Quarno
