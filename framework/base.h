// Base: the root of every game node, holding references to the object's own engine components, looked up
// once when the object is first woken.
#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {
class SpriteRenderer;
class MeshRenderer;
class Image;
class CanvasGroup;
class TrailRenderer;
class Text;
class Rigidbody;
class Renderer;
class Material;
class Button;
}  // namespace engine

namespace Quarno {

// The object's engine components; each is null when the object has none.
struct Components {
  engine::RectTransform* rectTransform = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;
  engine::Image* imageRenderer = nullptr;
  engine::CanvasGroup* canvasRenderer = nullptr;
  engine::TrailRenderer* trailRenderer = nullptr;
  engine::Text* text = nullptr;
  engine::Rigidbody* rigidBody = nullptr;
  engine::Renderer* renderer = nullptr;
  engine::Material* material = nullptr;  // no object carries a material as a component: always null
  engine::Button* button = nullptr;
};

class Base : public engine::Behaviour {
 public:
  Components components;
  // A copy of the record.
  virtual Components GetComponents() const { return components; }

 protected:
  // Fills `components` from the object's engine components.
  void FillComponents();
};

}  // namespace Quarno
