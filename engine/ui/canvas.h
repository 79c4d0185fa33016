// Canvas: the root of a UI tree drawn as a screen overlay. Canvases draw in order of sortingOrder (higher on
// top); inside one, objects draw in hierarchy order (later siblings on top). The layout pass sizes the
// canvas to the screen divided by its scale factor (see canvas_scaler.h) and places it over the screen, so
// world positions below it are screen pixels; keep canvases at the top level (a parent's transform is
// not applied to the overlay).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace engine {

class GameObject;
class RectTransform;
class Graphic;
class UIMesh;

// One drawable or hittable object of a canvas, as the last layout pass placed it.
struct UiElement {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  UIMesh* mesh = nullptr;
  Matrix4 localToScreen{1.0f};
  Rect rect;           // in the object's own space
  bool clipped = false;
  Rect clip;           // screen pixels, the masks above it intersected
  float alpha = 1.0f;  // canvas groups multiplied
  bool interactable = true;
  bool blocksRaycasts = true;
  bool drawGraphic = true;  // false for a mask's hidden graphic
};

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;

  // The last layout's values (root canvases).
  float scaleFactor() const { return scaleFactor_; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  // Canvas units: the screen size divided by the scale factor.
  Vector2 size() const { return size_; }
  // True when no enabled canvas sits above it (nested canvases are laid out by their root).
  bool isRootCanvas() const;
  // Drawable and hittable objects in draw order, from the last layout pass.
  const std::vector<UiElement>& elements() const { return elements_; }

  // Enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& All();

  // The layout pass's side: records the canvas's scale and size and refills its element list.
  void SetLayout(float scaleFactor, float referencePixelsPerUnit, Vector2 size);
  std::vector<UiElement>& layoutElements() { return elements_; }

  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<UiElement> elements_;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
  Vector2 size_{0, 0};
};

}  // namespace engine
