#include "framework/tweener_color.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/tweener_access.h"
#include "framework/tweener_families.h"

namespace Quarno {
namespace {
engine::TweenManager& Manager() { return engine::TweenManager::Default(); }

using tweener_access::As;

// A tween of one field of `object` through plain functions of it, guarded by the liveness of `owner` (the
// component, or what holds the object) and targeting the node.
template <class T>
engine::Tween FieldTween(Node* node, engine::Object* owner, void* object, engine::TweenManager::Getter<T> get,
                         engine::TweenManager::Setter<T> set, T end, double time) {
  engine::Tween t = Manager().To(object, get, set, end, static_cast<float>(time));
  t.SetLink(*owner);
  t.SetTarget(node);
  return AppendToNode(node, t);
}

// A field tweened in place: the tween's object is the field itself, so that a frame reaches (and fetches ahead)
// the very bytes it writes. Colours are tweened as (r, g, b, a).
float FloatAt(const void* o) { return *static_cast<const float*>(o); }
void SetFloatAt(void* o, float v) { *static_cast<float*>(o) = v; }
engine::Vector4 ColorAt(const void* o) { return static_cast<const engine::Color*>(o)->ToVector(); }
void SetColorAt(void* o, engine::Vector4 v) { *static_cast<engine::Color*>(o) = engine::Color::FromVector(v); }

engine::Tween FloatOf(Node* node, engine::Object* owner, float* field, double value, double time) {
  return FieldTween<float>(node, owner, field, &FloatAt, &SetFloatAt, static_cast<float>(value), time);
}

engine::Tween ColorOf(Node* node, engine::Object* owner, engine::Color* field, engine::Color end, double time) {
  return FieldTween<engine::Vector4>(node, owner, field, &ColorAt, &SetColorAt, end.ToVector(), time);
}

// A value reached through `owner` by plain functions of it (passed as its own type, so that the functions
// receive the address they cast back).
template <class O>
engine::Tween ColorOf(Node* node, O* owner, engine::TweenManager::Getter<engine::Vector4> get,
                      engine::TweenManager::Setter<engine::Vector4> set, engine::Color end, double time) {
  return FieldTween<engine::Vector4>(node, owner, static_cast<void*>(owner), get, set, end.ToVector(), time);
}

template <class O>
engine::Tween FloatOf(Node* node, O* owner, engine::TweenManager::Getter<float> get,
                      engine::TweenManager::Setter<float> set, double value, double time) {
  return FieldTween<float>(node, owner, static_cast<void*>(owner), get, set, static_cast<float>(value), time);
}
}  // namespace

engine::Tween Tweener_Color::Fade(Node* node, double time, double fade) {
  const Components& c = node->components;
  if (c.canvasRenderer) return Fade(node, c.canvasRenderer, time, fade);
  if (c.spriteRenderer) return Fade(node, c.spriteRenderer, time, fade);
  if (c.imageRenderer) return Fade(node, c.imageRenderer, time, fade);
  if (c.text) return Fade(node, c.text, time, fade);
  if (c.renderer) return Fade(node, c.renderer, time, fade);
  return {};
}

engine::Tween Tweener_Color::Fade(Node* node, engine::CanvasGroup* g, double time, double fade) {
  if (!g) return {};
  return FloatOf(node, g, &g->alpha, fade, time);
}

engine::Tween Tweener_Color::Fade(Node* node, engine::SpriteRenderer* s, double time, double fade) {
  if (!s) return {};
  return FloatOf(node, s, &s->color.a, fade, time);
}

engine::Tween Tweener_Color::Fade(Node* node, engine::Image* i, double time, double fade) {
  if (!i) return {};
  return FloatOf(node, i, &i->color.a, fade, time);
}

engine::Tween Tweener_Color::Fade(Node* node, engine::Text* t, double time, double fade) {
  if (!t) return {};
  return FloatOf(node, t, &t->color.a, fade, time);
}

engine::Tween Tweener_Color::Fade(Node* node, engine::Renderer* r, double time, double fade) {
  if (!r) return {};
  // material() may make the renderer's own copy, so the getter reaches it through a non-const renderer.
  return FloatOf(
      node, r, +[](const void* o) { return const_cast<engine::Renderer&>(As<engine::Renderer>(o)).material()->color.a; },
      +[](void* o, float a) { As<engine::Renderer>(o).material()->color.a = a; }, fade, time);
}

engine::Tween Tweener_Color::Color(Node* node, double time, engine::Color color) {
  const Components& c = node->components;
  if (c.spriteRenderer) return Color(node, c.spriteRenderer, time, color);
  if (c.meshRenderer) return Color(node, c.meshRenderer, time, color);
  if (c.imageRenderer) return Color(node, c.imageRenderer, time, color);
  if (c.text) return Color(node, c.text, time, color);
  return {};
}

engine::Tween Tweener_Color::Color(Node* node, engine::Camera* cam, double time, engine::Color color) {
  if (!cam) return {};
  return ColorOf(node, cam, &cam->backgroundColor, color, time);
}

engine::Tween Tweener_Color::Color(Node* node, engine::SpriteRenderer* s, double time, engine::Color color) {
  if (!s) return {};
  return ColorOf(node, s, &s->color, color, time);
}

engine::Tween Tweener_Color::Color(Node* node, const std::shared_ptr<engine::Material>& material, double time,
                                   engine::Color color) {
  if (!material) return {};
  std::weak_ptr<engine::Material> weak = material;
  engine::Material* m = material.get();
  engine::Tween t = ColorOf(node, node, &m->color, color, time);
  // Checked before every step, so the getter and setter never reach a released material.
  engine::Ref<engine::Object> alive(node);
  t.SetLink([alive, weak] { return alive != nullptr && !weak.expired(); });
  return t;
}

engine::Tween Tweener_Color::Color(Node* node, engine::MeshRenderer* r, double time, engine::Color color) {
  if (!r) return {};
  return ColorOf(
      node, r,
      +[](const void* o) { return const_cast<engine::MeshRenderer&>(As<engine::MeshRenderer>(o)).material()->color.ToVector(); },
      +[](void* o, engine::Vector4 v) { As<engine::MeshRenderer>(o).material()->color = engine::Color::FromVector(v); },
      color, time);
}

engine::Tween Tweener_Color::Color(Node* node, engine::Image* i, double time, engine::Color color) {
  if (!i) return {};
  return ColorOf(node, i, &i->color, color, time);
}

engine::Tween Tweener_Color::Color(Node* node, engine::Text* t, double time, engine::Color color) {
  if (!t) return {};
  return ColorOf(node, t, &t->color, color, time);
}

engine::Tween Tweener_Progress::Progress(Node* node, double time, double value) {
  engine::Image* i = node->components.imageRenderer;
  if (!i) return {};
  return FloatOf(node, i, &i->fillAmount, value, time);
}

engine::Tween Tweener_Camera::Field(Node* node, double time, double value) {
  engine::Camera* cam = node->GetComponent<engine::Camera>();
  if (!cam) return {};
  return FloatOf(node, cam, &cam->fieldOfView, value, time);
}

}  // namespace Quarno
