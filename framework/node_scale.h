// Node_Scale: a node's local scale, and the mirror flags of its sprite renderer.
#pragma once

#include "engine/core/types.h"
#include "framework/node.h"

namespace Quarno {

struct Node_Scale {
  // The local scale's x.
  static float GetScale(const Node* node);
  static float GetScaleX(const Node* node);
  static float GetScaleY(const Node* node);
  static float GetScaleZ(const Node* node);
  // (scale, scale, scale).
  static void SetScale(Node* node, double scale) { SetScale(node, scale, scale, scale); }
  static void SetScale(Node* node, double x, double y, double z);
  static void SetScale(Node* node, const engine::Vector3& s) { SetScale(node, s.x, s.y, s.z); }
  static void SetScaleX(Node* node, double scale);
  static void SetScaleY(Node* node, double scale);
  static void SetScaleZ(Node* node, double scale);
  // The sprite renderer's flags (the node must have one).
  static bool GetFlipX(const Node* node);
  static bool GetFlipY(const Node* node);
  static void SetFlipX(Node* node, bool flip);
  static void SetFlipY(Node* node, bool flip);
};

}  // namespace Quarno
