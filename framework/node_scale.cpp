#include "framework/node_scale.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace Quarno {

float Node_Scale::GetScale(const Node* node) { return node->transform()->localScale().x; }
float Node_Scale::GetScaleX(const Node* node) { return node->transform()->localScale().x; }
float Node_Scale::GetScaleY(const Node* node) { return node->transform()->localScale().y; }
float Node_Scale::GetScaleZ(const Node* node) { return node->transform()->localScale().z; }

void Node_Scale::SetScale(Node* node, double x, double y, double z) {
  node->transform()->SetLocalScale({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

void Node_Scale::SetScaleX(Node* node, double scale) {
  const engine::Vector3 s = node->transform()->localScale();
  SetScale(node, scale, s.y, s.z);
}

void Node_Scale::SetScaleY(Node* node, double scale) {
  const engine::Vector3 s = node->transform()->localScale();
  SetScale(node, s.x, scale, s.z);
}

void Node_Scale::SetScaleZ(Node* node, double scale) {
  const engine::Vector3 s = node->transform()->localScale();
  SetScale(node, s.x, s.y, scale);
}

// The flip helpers expect a sprite renderer; without one they read false and change nothing.
bool Node_Scale::GetFlipX(const Node* node) {
  const engine::SpriteRenderer* r = node->components.spriteRenderer;
  return r && r->flipX;
}

bool Node_Scale::GetFlipY(const Node* node) {
  const engine::SpriteRenderer* r = node->components.spriteRenderer;
  return r && r->flipY;
}

void Node_Scale::SetFlipX(Node* node, bool flip) {
  if (engine::SpriteRenderer* r = node->components.spriteRenderer) r->flipX = flip;
}

void Node_Scale::SetFlipY(Node* node, bool flip) {
  if (engine::SpriteRenderer* r = node->components.spriteRenderer) r->flipY = flip;
}

}  // namespace Quarno
