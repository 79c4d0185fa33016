// Small helpers the board's nodes share: board positions on UI objects and the shared pop animation.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/node.h"

namespace Quarno::Board {

// The node's position in board coordinates: its anchored position (a UI object centred in its parent; the
// layout pass has not placed it yet while the scene starts), else its local position.
inline engine::Vector3 BoardPositionOf(const Node* node) {
  if (!node) return engine::Vector3(0);
  if (const auto* rt = node->gameObject()->rectTransform()) return rt->anchoredPosition3D;
  return node->gameObject()->transform()->localPosition();
}

// Puts the node at `p` in board coordinates, keeping a UI object's anchored position in step.
inline void SetBoardPosition(Node* node, engine::Vector3 p) {
  if (!node) return;
  engine::Transform* t = node->gameObject()->transform();
  t->SetLocalPosition(p);
  if (auto* rt = node->gameObject()->rectTransform()) rt->anchoredPosition3D = p;
}

}  // namespace Quarno::Board
