#include "framework/node_rotation.h"

#include "engine/core/game_object.h"

namespace Quarno {

engine::Vector3 Node_Rotation::GetRotation(const Node* node) { return node->transform()->localEulerAngles(); }

void Node_Rotation::SetRotation(Node* node, double x, double y, double z) {
  node->transform()->SetLocalEulerAngles({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

void Node_Rotation::SetRotationX(Node* node, double rotation) {
  const engine::Vector3 e = GetRotation(node);
  SetRotation(node, rotation, e.y, e.z);
}

void Node_Rotation::SetRotationY(Node* node, double rotation) {
  const engine::Vector3 e = GetRotation(node);
  SetRotation(node, e.x, rotation, e.z);
}

void Node_Rotation::SetRotationZ(Node* node, double rotation) {
  const engine::Vector3 e = GetRotation(node);
  SetRotation(node, e.x, e.y, rotation);
}

}  // namespace Quarno
