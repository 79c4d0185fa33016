// Pointer events of the UI layer: the data every event carries and the handler interfaces that components
// implement. A component receives an event when it implements the interface, is enabled and sits on the
// object the event bubbles to (see event_system.h).
#pragma once

#include "engine/core/game_object.h"

namespace engine {

// The mouse button (or finger: always LEFT) behind a pointer.
enum class PointerButton { LEFT, RIGHT, MIDDLE };

// One pointer's state, handed to every handler of that pointer's events.
struct PointerEventData {
  int pointerId = 0;  // 0 = the mouse or first finger
  PointerButton button = PointerButton::LEFT;
  Vector2 position{0, 0};       // screen pixels, origin bottom-left
  Vector2 delta{0, 0};          // movement since the previous frame
  Vector2 pressPosition{0, 0};  // where the press began
  Ref<GameObject> pointerCurrentRaycast;  // the topmost raycast target under the pointer now
  Ref<GameObject> pointerEnter;           // the object the pointer entered last
  Ref<GameObject> rawPointerPress;        // the object the press hit
  Ref<GameObject> pointerPress;           // the object that took the press (down handler, else click handler)
  Ref<GameObject> pointerDrag;            // the object that takes the drag events
  bool dragging = false;
  bool eligibleForClick = false;  // false once the pointer moved past the drag threshold
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  // Sent to the object that took the press, wherever the pointer is released.
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  // Press and release on the same object without passing the drag threshold.
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  // Sent to the drag target at the press, before any drag begins (a scroll view stops its motion here).
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
