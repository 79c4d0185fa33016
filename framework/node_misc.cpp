#include "framework/node_misc.h"

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace Quarno {

Node* Node_Misc::GetParent(const Node* node) {
  engine::GameObject* parent = node->gameObject()->parent();
  return parent ? parent->GetComponent<Node>() : nullptr;
}

void Node_Misc::SetParent(Node* node, Node* parent, bool transform) {
  node->transform()->SetParent(parent ? parent->transform() : nullptr, transform);
}

void Node_Misc::SetLayer(Node* node, int layer) { node->gameObject()->layer = layer; }

void Node_Misc::SetMaterial(Node* node, std::shared_ptr<engine::Material> material) {
  const Components& c = node->components;
  if (c.spriteRenderer) c.spriteRenderer->SetSharedMaterial(material);
  if (c.imageRenderer) c.imageRenderer->material.Set(material, material ? material->name : std::string());
}

namespace {

// Sizes a simple image to its sprite. A sliced or filled image keeps its rect: its sprite stretches by design,
// and taking the sprite's own size would shrink every pill button on its first press.
void SizeToSprite(engine::Image* image) {
  if (image->type == engine::Image::Type::SIMPLE) image->SetNativeSize();
}

}  // namespace

void Node_Misc::SetSprite(Node* node, std::shared_ptr<engine::Sprite> sprite) {
  const Components& c = node->components;
  if (c.spriteRenderer) c.spriteRenderer->SetSprite(sprite);
  if (c.imageRenderer) {
    c.imageRenderer->SetSprite(sprite);
    SizeToSprite(c.imageRenderer);
  }
}

void Node_Misc::SetSprite(Node* node, const std::string& path) {
  SetSprite(node, engine::Resources::Load<engine::Sprite>(path));
}

void Node_Misc::ChangeSprite(Node* node, const std::string& path) {
  engine::Image* image = node->gameObject()->GetComponent<engine::Image>();
  if (!image) return;
  image->SetSprite(engine::Resources::Load<engine::Sprite>(path));
  SizeToSprite(image);
}

void Node_Misc::SetTexture(Node* node, std::shared_ptr<engine::Texture> texture) {
  if (engine::MeshRenderer* r = node->components.meshRenderer) r->material()->mainTexture = std::move(texture);
}

void Node_Misc::SetTexture(Node* node, const std::string& path) {
  SetTexture(node, engine::Resources::Load<engine::Texture>(path));
}

}  // namespace Quarno
