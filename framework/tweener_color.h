// Tween builders for colours, fades, fills and the camera's field of view. Each appends one step to the
// node's current sequence and returns it; a colour or fade builder whose node has no target part appends
// nothing and returns an empty handle.
#pragma once

#include <memory>

#include "engine/core/types.h"
#include "engine/tween/tween.h"
#include "framework/node.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace Quarno {

struct Tweener_Color {
  // Alpha on the first of: canvas group, sprite renderer, UI image, UI text, renderer (its material's colour).
  static engine::Tween Fade(Node* node, double time, double fade);
  static engine::Tween Fade(Node* node, engine::CanvasGroup* group, double time, double fade);
  static engine::Tween Fade(Node* node, engine::SpriteRenderer* sprite, double time, double fade);
  static engine::Tween Fade(Node* node, engine::Image* image, double time, double fade);
  static engine::Tween Fade(Node* node, engine::Text* text, double time, double fade);
  static engine::Tween Fade(Node* node, engine::Renderer* renderer, double time, double fade);

  static engine::Tween Color(Node* node, double time, double r, double g, double b, double a = 1.0) {
    return Color(node, time, engine::Color(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                                           static_cast<float>(a)));
  }
  // Colour on the first of: sprite renderer, mesh renderer (its material's colour), UI image, UI text.
  static engine::Tween Color(Node* node, double time, engine::Color color);
  static engine::Tween Color(Node* node, engine::Camera* camera, double time, engine::Color color);
  static engine::Tween Color(Node* node, engine::SpriteRenderer* sprite, double time, engine::Color color);
  // The material is watched, not kept: the tween ends silently once nothing else holds it.
  static engine::Tween Color(Node* node, const std::shared_ptr<engine::Material>& material, double time,
                             engine::Color color);
  // A bare material pointer cannot be checked for liveness: pass the shared material.
  static engine::Tween Color(Node* node, engine::Material* material, double time, engine::Color color) = delete;
  static engine::Tween Color(Node* node, engine::MeshRenderer* mesh, double time, engine::Color color);
  static engine::Tween Color(Node* node, engine::Image* image, double time, engine::Color color);
  static engine::Tween Color(Node* node, engine::Text* text, double time, engine::Color color);
};

struct Tweener_Progress {
  // The UI image's fill amount.
  static engine::Tween Progress(Node* node, double time, double value);
};

struct Tweener_Camera {
  // The field of view of the camera on the node's object.
  static engine::Tween Field(Node* node, double time, double value);
};

}  // namespace Quarno
