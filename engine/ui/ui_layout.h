// The UI layout pass. Each pass sizes every enabled root canvas to the screen, places every RectTransform
// below it from its anchors, pivot, anchored position and size (in screen pixels, origin bottom-left), and
// records the canvas's drawable and hittable objects in draw order with their alpha, clip and flags.
//
// A RectTransform's localPosition follows its anchoredPosition; a localPosition set from outside (a tween on
// the local position, SetParent keeping the world place) is taken back into anchoredPosition by the next
// pass. The UI module runs a pass before drawing, and one at frame start (before pointer events) when anything
// changed since.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/transform.h"

namespace engine {

class Canvas;

class UiLayout {
 public:
  // Lays out every enabled root canvas for the current screen size.
  static void Run();
  // The same, unless a pass now would write exactly what the last one wrote (every placement input, group,
  // clip, graphic and active flag as that pass found them, fields written directly included): then the last
  // pass's results stand and nothing is written. Returns whether a pass ran.
  static bool RunIfChanged();
  // Root canvases of the last pass in draw order (lowest sortingOrder first).
  static const std::vector<Canvas*>& Canvases();
  // Counts passes that ran; an object's entry records the pass that reached it.
  static uint32_t pass();

  // The last pass's local-to-screen matrix of an object; false when that pass did not reach it.
  static bool LocalToScreen(const GameObject* object, Matrix4& out);
  // A screen point in the object's own space (on its z = 0 plane); false when not reached or seen edge-on.
  static bool ScreenPointToLocal(const GameObject* object, Vector2 screen, Vector2& local);
  // The object's rectangle in screen pixels (its bounding box when rotated); empty when not reached.
  static Rect ScreenRect(const GameObject* object);

  // The local position of `rt` inside a parent whose rectangle (in the parent's own space) is `parentRect`.
  static Vector3 AnchoredToLocal(const RectTransform& rt, const Rect& parentRect);
  // The rectangle of `rt` in its own space inside a parent rectangle.
  static Rect LocalRect(const RectTransform& rt, const Rect& parentRect);
  // The bounding box of `rt`'s rectangle in the space of `ancestor`, from the current anchored values.
  static Rect RectInAncestor(const RectTransform& rt, const Transform& ancestor);

  static void Reset();
};

}  // namespace engine
