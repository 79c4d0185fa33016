// Node_Size: a node's size: its mesh's world box, its sprite's size, or its UI rectangle's size.
#pragma once

#include "engine/core/types.h"
#include "framework/node.h"

namespace Quarno {

struct Node_Size {
  // The size of the mesh renderer's world bounding box ((0, 0, 0) without one).
  static engine::Vector3 GetSize(const Node* node);
  // Sprite renderer present: its sprite's width (height) in local units; else the UI rectangle's; else 0.
  static float GetWidth(const Node* node);
  static float GetHeight(const Node* node);
  // Times the x scale (for both).
  static float GetWidthScaled(const Node* node);
  static float GetHeightScaled(const Node* node);
  // The sprite renderer's draw size and the UI rectangle's size, each that is present; the other side kept.
  static void SetWidth(Node* node, double width);
  static void SetHeight(Node* node, double height);
  static void SetSize(Node* node, double width, double height) {
    SetWidth(node, width);
    SetHeight(node, height);
  }
};

}  // namespace Quarno
