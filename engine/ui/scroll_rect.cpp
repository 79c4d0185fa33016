#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_layout.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(engine::ScrollRect, "ScrollRect");

namespace {

float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {
    output = target;
    speed = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

}  // namespace

void ScrollRect::Bind(FieldBinder& b) {
  b.Field("content", content);
  b.Field("viewport", viewport);
  b.Field("horizontal", horizontal);
  b.Field("vertical", vertical);
  b.Enum("movementType", movementType, {"Unrestricted", "Elastic", "Clamped"});
  b.Field("elasticity", elasticity);
  b.Field("inertia", inertia);
  b.Field("decelerationRate", decelerationRate);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->rectTransform();
}

bool ScrollRect::Bounds(Rect& view, Rect& bounds) const {
  RectTransform* v = View();
  RectTransform* c = content.Get();
  if (!v || !c || !c->IsChildOf(v)) return false;
  view = v->rect();
  bounds = UiLayout::RectInAncestor(*c, *v);
  // Content smaller than the view is padded out around its pivot: it cannot scroll along that axis.
  if (bounds.width < view.width) {
    const float excess = view.width - bounds.width;
    bounds.x -= excess * c->pivot.x;
    bounds.width = view.width;
  }
  if (bounds.height < view.height) {
    const float excess = view.height - bounds.height;
    bounds.y -= excess * c->pivot.y;
    bounds.height = view.height;
  }
  return true;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
  Vector2 offset(0, 0);
  if (movementType == MovementType::UNRESTRICTED) return offset;
  Rect view, bounds;
  if (!Bounds(view, bounds)) return offset;
  if (horizontal) {
    const float lo = bounds.xMin() + delta.x, hi = bounds.xMax() + delta.x;
    if (lo > view.xMin()) offset.x = view.xMin() - lo;
    else if (hi < view.xMax()) offset.x = view.xMax() - hi;
  }
  if (vertical) {
    const float lo = bounds.yMin() + delta.y, hi = bounds.yMax() + delta.y;
    if (hi < view.yMax()) offset.y = view.yMax() - hi;
    else if (lo > view.yMin()) offset.y = view.yMin() - lo;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 p = c->anchoredPosition();
  if (horizontal) p.x = position.x;
  if (vertical) p.y = position.y;
  c->SetAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect view, bounds;
  if (!Bounds(view, bounds)) return {0, 0};
  auto axis = [](float viewMin, float viewSize, float min, float size) {
    if (size <= viewSize + 1e-4f) return viewMin > min + 1e-4f ? 1.0f : 0.0f;
    return (viewMin - min) / (size - viewSize);
  };
  return {axis(view.xMin(), view.width, bounds.xMin(), bounds.width),
          axis(view.yMin(), view.height, bounds.yMin(), bounds.height)};
}

void ScrollRect::SetAxis(int a, float value) {
  Rect view, bounds;
  RectTransform* c = content.Get();
  if (!c || !Bounds(view, bounds)) return;
  const float viewMin = a == 0 ? view.xMin() : view.yMin();
  const float hidden = a == 0 ? bounds.width - view.width : bounds.height - view.height;
  const float min = a == 0 ? bounds.xMin() : bounds.yMin();
  const float shift = (viewMin - value * hidden) - min;
  Vector2 p = c->anchoredPosition();
  p[a] += shift;
  c->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetAxis(0, position.x);
  SetAxis(1, position.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button == PointerButton::LEFT) velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::LEFT || !content) return;
  if (!UiLayout::ScreenPointToLocal(View()->gameObject(), e.position, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::LEFT || !content) return;
  Vector2 local;
  if (!UiLayout::ScreenPointToLocal(View()->gameObject(), e.position, local)) return;
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Vector2 offset = Offset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::ELASTIC) {
    Rect view, bounds;
    if (Bounds(view, bounds)) {
      if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
      if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerButton::LEFT) dragging_ = false;
}

void ScrollRect::OnEnable() { hasPrevious_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  const Vector2 offset = Offset({0, 0});
  if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0)) && dt > 0) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::ELASTIC && offset[axis] != 0) {
        float speed = velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia) {
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == MovementType::CLAMPED) position += Offset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0 && hasPrevious_) {
    const Vector2 now = (c->anchoredPosition() - previousPosition_) / dt;
    velocity_ += (now - velocity_) * std::min(1.0f, dt * 10);
  }
  if (!hasPrevious_ || c->anchoredPosition() != previousPosition_) {
    const bool moved = hasPrevious_;
    previousPosition_ = c->anchoredPosition();
    hasPrevious_ = true;
    if (moved) onValueChanged.Raise(normalizedPosition());
  }
}

}  // namespace engine
