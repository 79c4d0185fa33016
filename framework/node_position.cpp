#include "framework/node_position.h"

#include "engine/core/game_object.h"

namespace Quarno {

engine::Vector3 Node_Position::GetPosition(const Node* node) {
  if (const engine::RectTransform* r = node->components.rectTransform)
    return {r->anchoredPosition3D.x, r->anchoredPosition3D.y, 0.0f};
  return node->transform()->localPosition();
}

float Node_Position::GetPositionZ(const Node* node) { return node->transform()->localPosition().z; }

void Node_Position::SetPosition(Node* node, double x, double y, double z) {
  if (engine::RectTransform* r = node->components.rectTransform) {
    // The local position moves with it, so a tween started before the next layout pass (which reads the
    // local position) starts from here and the layout does not take the old local position as a move.
    const engine::Vector3 from = r->anchoredPosition3D;
    r->SetAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
    r->SetLocalPosition(r->localPosition() + (r->anchoredPosition3D - from));
    return;
  }
  node->transform()->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

}  // namespace Quarno
