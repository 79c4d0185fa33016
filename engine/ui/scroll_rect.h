// ScrollRect: drags its content inside a viewport (the content a child of the viewport), horizontally
// and/or vertically, with elastic or clamped edges, inertia after release, and onValueChanged with the
// normalised position (0..1 per axis; 0 = content at its left or bottom end) whenever the content moves.
// Put a RectMask2D (or a Mask) on the viewport to clip the content.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/transform.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { UNRESTRICTED, ELASTIC, CLAMPED };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::ELASTIC;
  float elasticity = 0.1f;       // seconds the content takes to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetAxis(0, x); }
  void SetVerticalNormalizedPosition(float y) { SetAxis(1, y); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // View and content bounds in the viewport's space (content grown to at least the view's size).
  bool Bounds(Rect& view, Rect& contentBounds) const;
  Vector2 Offset(Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  void SetAxis(int axis, float value);

  Vector2 velocity_{0, 0};
  bool dragging_ = false;
  Vector2 pointerStart_{0, 0};
  Vector2 contentStart_{0, 0};
  Vector2 previousPosition_{0, 0};
  bool hasPrevious_ = false;
};

}  // namespace engine
