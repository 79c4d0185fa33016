// Node_Color: a node's colour and alpha, on whichever of its visual parts it has (UI image, UI text, canvas
// group, sprite renderer, mesh renderer's material), or on one part given explicitly.
#pragma once

#include <string>

#include "engine/core/types.h"
#include "framework/node.h"

namespace engine {
class Camera;
class Image;
class Text;
class CanvasGroup;
class SpriteRenderer;
class MeshRenderer;
}  // namespace engine

namespace Quarno {

struct Node_Color {
  // The first of: UI image, sprite renderer, mesh renderer; none: opaque black.
  static engine::Color GetColor(const Node* node);
  static void SetColor(Node* node, double r, double g, double b, double a = 1.0);
  // Every one present, in order: sprite renderer, UI image, mesh renderer, UI text.
  static void SetColor(Node* node, const engine::Color& color);
  static void SetColor(Node* node, engine::Camera* camera, const engine::Color& color);  // background colour
  static void SetColor(Node* node, engine::SpriteRenderer* renderer, const engine::Color& color);
  static void SetColor(Node* node, engine::Image* image, const engine::Color& color);
  static void SetColor(Node* node, engine::MeshRenderer* renderer, const engine::Color& color);
  static void SetColor(Node* node, engine::Text* text, const engine::Color& color);

  // The first of: sprite renderer, UI image, mesh renderer, canvas group, UI text; none: 0.
  static float GetFade(const Node* node);
  static float GetFade(const Node* node, const engine::SpriteRenderer* renderer);
  static float GetFade(const Node* node, const engine::Image* image);
  static float GetFade(const Node* node, const engine::Text* text);
  static float GetFade(const Node* node, const engine::MeshRenderer* renderer);
  static float GetFade(const Node* node, const engine::CanvasGroup* group);
  // The first of: canvas group, sprite renderer, UI image, mesh renderer, UI text: alpha to `fade`.
  static void SetFade(Node* node, double fade);
  static void SetFade(Node* node, engine::SpriteRenderer* renderer, double fade);
  static void SetFade(Node* node, engine::Image* image, double fade);
  static void SetFade(Node* node, engine::Text* text, double fade);
  static void SetFade(Node* node, engine::MeshRenderer* renderer, double fade);
  static void SetFade(Node* node, engine::CanvasGroup* group, double fade);

  // Loads the sprite at `path` onto the object's UI image, without resizing; nothing without an image.
  static void SetPrite(Node* node, const std::string& path);
};

}  // namespace Quarno
