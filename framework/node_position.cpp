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
    r->SetAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
    return;
  }
  node->transform()->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

}  // namespace Quarno
