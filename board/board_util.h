// Small helpers the board's nodes share: board positions on UI objects and the shared pop animation.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/node.h"

namespace Quarno::Board {

// The node's position in board coordinates (its local position under the board root).
inline engine::Vector3 BoardPositionOf(const Node* node) {
  return node ? node->gameObject()->transform()->localPosition() : engine::Vector3(0);
}

// Puts the node at `p` in board coordinates, keeping a UI object's anchored position in step.
inline void SetBoardPosition(Node* node, engine::Vector3 p) {
  if (!node) return;
  engine::Transform* t = node->gameObject()->transform();
  t->SetLocalPosition(p);
  if (auto* rt = node->gameObject()->rectTransform()) rt->anchoredPosition3D = p;
}

}  // namespace Quarno::Board
