#include "framework/node_color.h"

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Quarno {
namespace {
engine::Color WithAlpha(engine::Color c, double a) {
  c.a = static_cast<float>(a);
  return c;
}
}  // namespace

engine::Color Node_Color::GetColor(const Node* node) {
  const Components& c = node->components;
  if (c.imageRenderer) return c.imageRenderer->color;
  if (c.spriteRenderer) return c.spriteRenderer->color;
  if (c.meshRenderer) return c.meshRenderer->drawMaterial().color;
  return engine::Color::Black();
}

void Node_Color::SetColor(Node* node, double r, double g, double b, double a) {
  SetColor(node, engine::Color(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)));
}

void Node_Color::SetColor(Node* node, const engine::Color& color) {
  const Components& c = node->components;
  if (c.spriteRenderer) SetColor(node, c.spriteRenderer, color);
  if (c.imageRenderer) SetColor(node, c.imageRenderer, color);
  if (c.meshRenderer) SetColor(node, c.meshRenderer, color);
  if (c.text) SetColor(node, c.text, color);
}

void Node_Color::SetColor(Node*, engine::Camera* camera, const engine::Color& color) {
  if (camera) camera->backgroundColor = color;
}
void Node_Color::SetColor(Node*, engine::SpriteRenderer* renderer, const engine::Color& color) {
  if (renderer) renderer->color = color;
}
void Node_Color::SetColor(Node*, engine::Image* image, const engine::Color& color) {
  if (image) image->color = color;
}
void Node_Color::SetColor(Node*, engine::MeshRenderer* renderer, const engine::Color& color) {
  if (renderer) renderer->material()->color = color;
}
void Node_Color::SetColor(Node*, engine::Text* text, const engine::Color& color) {
  if (text) text->color = color;
}

float Node_Color::GetFade(const Node* node) {
  const Components& c = node->components;
  if (c.spriteRenderer) return GetFade(node, c.spriteRenderer);
  if (c.imageRenderer) return GetFade(node, c.imageRenderer);
  if (c.meshRenderer) return GetFade(node, c.meshRenderer);
  if (c.canvasRenderer) return GetFade(node, c.canvasRenderer);
  if (c.text) return GetFade(node, c.text);
  return 0.0f;
}

float Node_Color::GetFade(const Node*, const engine::SpriteRenderer* r) { return r ? r->color.a : 0.0f; }
float Node_Color::GetFade(const Node*, const engine::Image* i) { return i ? i->color.a : 0.0f; }
float Node_Color::GetFade(const Node*, const engine::Text* t) { return t ? t->color.a : 0.0f; }
float Node_Color::GetFade(const Node*, const engine::MeshRenderer* r) { return r ? r->drawMaterial().color.a : 0.0f; }
float Node_Color::GetFade(const Node*, const engine::CanvasGroup* g) { return g ? g->alpha : 0.0f; }

void Node_Color::SetFade(Node* node, double fade) {
  const Components& c = node->components;
  if (c.canvasRenderer) SetFade(node, c.canvasRenderer, fade);
  else if (c.spriteRenderer) SetFade(node, c.spriteRenderer, fade);
  else if (c.imageRenderer) SetFade(node, c.imageRenderer, fade);
  else if (c.meshRenderer) SetFade(node, c.meshRenderer, fade);
  else if (c.text) SetFade(node, c.text, fade);
}

void Node_Color::SetFade(Node*, engine::SpriteRenderer* r, double fade) {
  if (r) r->color = WithAlpha(r->color, fade);
}
void Node_Color::SetFade(Node*, engine::Image* i, double fade) {
  if (i) i->color = WithAlpha(i->color, fade);
}
void Node_Color::SetFade(Node*, engine::Text* t, double fade) {
  if (t) t->color = WithAlpha(t->color, fade);
}
void Node_Color::SetFade(Node*, engine::MeshRenderer* r, double fade) {
  if (r) r->material()->color = WithAlpha(r->drawMaterial().color, fade);
}
void Node_Color::SetFade(Node*, engine::CanvasGroup* g, double fade) {
  if (g) g->alpha = static_cast<float>(fade);
}

void Node_Color::SetPrite(Node* node, const std::string& path) {
  engine::Image* image = node->gameObject()->GetComponent<engine::Image>();
  if (!image) return;
  image->SetSprite(engine::Resources::Load<engine::Sprite>(path));
}

}  // namespace Quarno
