// Node_Position: a node's position: the anchored position of a UI node (its rectangle), the local position
// (relative to the parent) of any other.
#pragma once

#include "engine/core/types.h"
#include "framework/node.h"

namespace Quarno {

struct Node_Position {
  // UI: (anchored x, anchored y, 0); otherwise the local position.
  static engine::Vector3 GetPosition(const Node* node);
  static float GetPositionX(const Node* node) { return GetPosition(node).x; }
  static float GetPositionY(const Node* node) { return GetPosition(node).y; }
  // The local z, for a UI node too.
  static float GetPositionZ(const Node* node);
  // UI: anchored position to (x, y), z ignored; otherwise the local position.
  static void SetPosition(Node* node, double x, double y, double z);
  static void SetPosition(Node* node, const engine::Vector3& p) { SetPosition(node, p.x, p.y, p.z); }
  // Keeps the current z.
  static void SetPosition(Node* node, double x, double y) { SetPosition(node, x, y, GetPositionZ(node)); }
  static void SetPosition(Node* node, const engine::Vector2& p) { SetPosition(node, p.x, p.y); }
  static void SetPositionX(Node* node, double x) { SetPosition(node, x, GetPositionY(node)); }
  static void SetPositionY(Node* node, double y) { SetPosition(node, GetPositionX(node), y); }
  // Changes nothing on a UI node.
  static void SetPositionZ(Node* node, double z) { SetPosition(node, GetPositionX(node), GetPositionY(node), z); }
};

}  // namespace Quarno
