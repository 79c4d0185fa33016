#include "framework/node_size.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "framework/node_scale.h"

namespace Quarno {

engine::Vector3 Node_Size::GetSize(const Node* node) {
  const engine::MeshRenderer* r = node->components.meshRenderer;
  return r ? r->bounds().size() : engine::Vector3(0);
}

float Node_Size::GetWidth(const Node* node) {
  if (const engine::SpriteRenderer* r = node->components.spriteRenderer) return r->sprite() ? r->sprite()->bounds().x : 0.0f;
  if (const engine::RectTransform* t = node->components.rectTransform) return t->rect().width;
  return 0.0f;
}

float Node_Size::GetHeight(const Node* node) {
  if (const engine::SpriteRenderer* r = node->components.spriteRenderer) return r->sprite() ? r->sprite()->bounds().y : 0.0f;
  if (const engine::RectTransform* t = node->components.rectTransform) return t->rect().height;
  return 0.0f;
}

float Node_Size::GetWidthScaled(const Node* node) { return GetWidth(node) * Node_Scale::GetScale(node); }
float Node_Size::GetHeightScaled(const Node* node) { return GetHeight(node) * Node_Scale::GetScale(node); }

// A rectangle's size is its sizeDelta plus what its anchors stretch; setting it keeps the stretch.
static void SetRectSize(engine::RectTransform* t, int axis, float size) {
  const float current = axis == 0 ? t->rect().width : t->rect().height;
  t->sizeDelta[axis] += size - current;
}

void Node_Size::SetWidth(Node* node, double width) {
  const auto w = static_cast<float>(width);
  if (engine::SpriteRenderer* r = node->components.spriteRenderer) r->size = {w, r->drawSize().y};
  if (engine::RectTransform* t = node->components.rectTransform) SetRectSize(t, 0, w);
}

void Node_Size::SetHeight(Node* node, double height) {
  const auto h = static_cast<float>(height);
  if (engine::SpriteRenderer* r = node->components.spriteRenderer) r->size = {r->drawSize().x, h};
  if (engine::RectTransform* t = node->components.rectTransform) SetRectSize(t, 1, h);
}

}  // namespace Quarno
