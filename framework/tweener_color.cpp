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
#include "framework/tweener_families.h"

namespace Quarno {
namespace {
engine::TweenManager& Manager() { return engine::TweenManager::Default(); }

// A tween of a colour reached through get/set, guarded by the liveness of `owner` (the component).
template <class Get, class Set>
engine::Tween ColorTween(Node* node, engine::Object* owner, Get get, Set set, engine::Color end, double time) {
  engine::Tween t = Manager().To([get] { return get().ToVector(); },
                                 [set](engine::Vector4 v) { set(engine::Color::FromVector(v)); }, end.ToVector(),
                                 static_cast<float>(time));
  t.SetLink(*owner);
  t.SetTarget(node);
  return AppendToNode(node, t);
}

template <class Get, class Set>
engine::Tween FadeTween(Node* node, engine::Object* owner, Get get, Set set, double fade, double time) {
  engine::Tween t = Manager().To(get, set, static_cast<float>(fade), static_cast<float>(time));
  t.SetLink(*owner);
  t.SetTarget(node);
  return AppendToNode(node, t);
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
  return FadeTween(node, g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, fade, time);
}

engine::Tween Tweener_Color::Fade(Node* node, engine::SpriteRenderer* s, double time, double fade) {
  if (!s) return {};
  return FadeTween(node, s, [s] { return s->color.a; }, [s](float a) { s->color.a = a; }, fade, time);
}

engine::Tween Tweener_Color::Fade(Node* node, engine::Image* i, double time, double fade) {
  if (!i) return {};
  return FadeTween(node, i, [i] { return i->color.a; }, [i](float a) { i->color.a = a; }, fade, time);
}

engine::Tween Tweener_Color::Fade(Node* node, engine::Text* t, double time, double fade) {
  if (!t) return {};
  return FadeTween(node, t, [t] { return t->color.a; }, [t](float a) { t->color.a = a; }, fade, time);
}

engine::Tween Tweener_Color::Fade(Node* node, engine::Renderer* r, double time, double fade) {
  if (!r) return {};
  return FadeTween(
      node, r, [r] { return r->material()->color.a; }, [r](float a) { r->material()->color.a = a; }, fade, time);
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
  return ColorTween(node, cam, [cam] { return cam->backgroundColor; },
                    [cam](engine::Color c) { cam->backgroundColor = c; }, color, time);
}

engine::Tween Tweener_Color::Color(Node* node, engine::SpriteRenderer* s, double time, engine::Color color) {
  if (!s) return {};
  return ColorTween(node, s, [s] { return s->color; }, [s](engine::Color c) { s->color = c; }, color, time);
}

engine::Tween Tweener_Color::Color(Node* node, const std::shared_ptr<engine::Material>& material, double time,
                                   engine::Color color) {
  if (!material) return {};
  std::weak_ptr<engine::Material> weak = material;
  engine::Material* m = material.get();
  engine::Tween t = ColorTween(node, node, [m] { return m->color; }, [m](engine::Color c) { m->color = c; }, color,
                               time);
  // Checked before every step, so the getter and setter never reach a released material.
  engine::Ref<engine::Object> alive(node);
  t.SetLink([alive, weak] { return alive != nullptr && !weak.expired(); });
  return t;
}

engine::Tween Tweener_Color::Color(Node* node, engine::MeshRenderer* r, double time, engine::Color color) {
  if (!r) return {};
  return ColorTween(
      node, r, [r] { return r->material()->color; }, [r](engine::Color c) { r->material()->color = c; }, color, time);
}

engine::Tween Tweener_Color::Color(Node* node, engine::Image* i, double time, engine::Color color) {
  if (!i) return {};
  return ColorTween(node, i, [i] { return i->color; }, [i](engine::Color c) { i->color = c; }, color, time);
}

engine::Tween Tweener_Color::Color(Node* node, engine::Text* t, double time, engine::Color color) {
  if (!t) return {};
  return ColorTween(node, t, [t] { return t->color; }, [t](engine::Color c) { t->color = c; }, color, time);
}

engine::Tween Tweener_Progress::Progress(Node* node, double time, double value) {
  engine::Image* i = node->components.imageRenderer;
  if (!i) return {};
  return FadeTween(node, i, [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, value, time);
}

engine::Tween Tweener_Camera::Field(Node* node, double time, double value) {
  engine::Camera* cam = node->GetComponent<engine::Camera>();
  if (!cam) return {};
  return FadeTween(node, cam, [cam] { return cam->fieldOfView; }, [cam](float v) { cam->fieldOfView = v; }, value,
                   time);
}

}  // namespace Quarno
