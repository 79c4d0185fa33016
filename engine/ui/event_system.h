// The UI event system: turns the pointers of engine::Input (pointer 0 is the mouse or first finger; other
// fingers when multi-touch is on) into pointer events on UI objects.
//
// - Hit-testing goes over the canvases' raycast-target graphics in reverse draw order (top first); alpha does
//   not matter; inactive objects, disabled graphics, graphics under a CanvasGroup with blocksRaycasts false
//   and points outside a Mask or RectMask2D above them are skipped.
// - An event goes to the nearest object, from the hit one up through its parents, with an enabled component
//   that implements its handler interface (event_handlers.h); every such component on that object gets it.
//   Components that are disabled, on inactive objects, or below a non-interactable CanvasGroup get nothing.
// - Press: enter, then down (the object taking it becomes the pointer's pressed object; it captures the
//   pointer's up), and the drag target is picked. Moving past the drag threshold (dragThreshold pixels at 160
//   dpi, scaled by the screen dpi) cancels the click and begins a drag on the drag target, which then gets
//   drag events wherever the pointer goes. Release: up to the pressed object, click when press and release
//   hit the same click handler and the threshold was never passed, end drag, then exit.
// - Touch rules for every pointer: a pointer enters objects while it is down and exits them on release.
//
// World (board, run) input goes through the same path: put a full-screen Image (any alpha, raycastTarget on)
// at the back of the lowest canvas, with a component implementing the handlers it needs. UI in front of it
// takes the pointer first; everything else falls through to the catcher, which gets the same down, up, click
// and drag events (with screen positions) as any UI object.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/canvas_group.h"

namespace engine {

class EventSystem {
 public:
  // Drag threshold in pixels on a 160 dpi screen (default 10).
  static float dragThreshold();
  static void SetDragThreshold(float pixelsAt160Dpi);
  // The threshold in this screen's pixels.
  static float DragThresholdPixels();

  // The topmost raycast target under a screen point, or null.
  static GameObject* Raycast(Vector2 screenPosition);

  // The nearest object from `object` up whose enabled components handle T, or null.
  template <class T>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
      if (HasHandler<T>(o)) return o;
    return nullptr;
  }
  // Delivers `call(T&)` to every enabled T on `object`; false when none took it.
  template <class T, class F>
  static bool Execute(GameObject* object, const char* hook, F&& call) {
    if (!object || !object->IsAlive() || !object->activeInHierarchy()) return false;
    if (!CanvasGroup::AllowsInteraction(object)) return false;
    // The handlers as they stand before any runs (a few in place, so that a drag allocates nothing per frame).
    constexpr size_t kInPlace = 4;
    Ref<Component> first[kInPlace];
    std::vector<Ref<Component>> rest;
    size_t count = 0;
    for (const auto& c : object->components()) {
      if (!dynamic_cast<T*>(c.get()) || !Receives(c.get())) continue;
      if (count < kInPlace)
        first[count] = c.get();
      else
        rest.emplace_back(c.get());
      ++count;
    }
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
      Component* c = (i < kInPlace ? first[i] : rest[i - kInPlace]).Get();
      if (!c || !Receives(c)) continue;
      any = true;
      World::Call(c, hook, [&] { call(*dynamic_cast<T*>(c)); });
    }
    return any;
  }
  // Delivers to the nearest handler from `object` up; returns the object that took it, or null.
  template <class T, class F>
  static GameObject* ExecuteHierarchy(GameObject* object, const char* hook, F&& call) {
    GameObject* target = GetEventHandler<T>(object);
    return target && Execute<T>(target, hook, call) ? target : nullptr;
  }

  // Reads this frame's pointers and delivers their events (the UI module calls it at frame start).
  static void Process();
  // The event data of a pointer the system is tracking (pressed, or released this frame), or null.
  static const PointerEventData* Pointer(int pointerId);
  static void Reset();

 private:
  static bool Receives(const Component* c);
  template <class T>
  static bool HasHandler(const GameObject* o) {
    if (!o->activeInHierarchy()) return false;
    for (const auto& c : o->components())
      if (dynamic_cast<T*>(c.get()) && Receives(c.get())) return CanvasGroup::AllowsInteraction(o);
    return false;
  }
};

}  // namespace engine
