// Graphic: the base of everything the UI draws (Image, RawImage, Text). It has a colour, may be a raycast
// target (hit by pointers whatever its alpha), and writes its triangles when the UI draws.
#pragma once

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace engine {

class Canvas;
class RectTransform;
class UiDrawList;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // A colour multiplier set by transitions (a button's tint); not saved.
  Color tint = Color::White();

  RectTransform* rectTransform() const;
  // The root canvas that drew it last, or null.
  Canvas* canvas() const;

  // Writes the triangles (white unless the graphic needs otherwise) in the object's own space; `rect` is its
  // rectangle there. The draw list already carries the transform, the colour times tint and alpha, and the clip.
  virtual void Populate(UiDrawList& list, const Rect& rect, const Canvas& canvas) = 0;

  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
