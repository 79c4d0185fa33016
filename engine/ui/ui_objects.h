// The UI layer's per-object table: which UI parts (graphic, canvas group, clipper, mesh) each game object
// carries, and where the last layout pass placed it. Indexed by the object's instance slot, so a lookup is
// one array access; an entry left by a freed object is reset when its slot is reused.
#pragma once

#include <cstdint>

#include "engine/core/game_object.h"

namespace engine {

class Graphic;
class CanvasGroup;
class Mask;
class RectMask2D;
class UIMesh;
class Canvas;

// What the UI layer knows about one game object.
struct UiObject {
  uint32_t generation = 0;
  Graphic* graphic = nullptr;  // enabled graphic on the object
  CanvasGroup* group = nullptr;
  Mask* mask = nullptr;
  RectMask2D* rectMask = nullptr;
  UIMesh* mesh = nullptr;
  // Layout results.
  bool placed = false;             // the layout has positioned it at least once
  uint32_t layoutPass = 0;         // the pass that last reached it
  Canvas* canvas = nullptr;        // the root canvas of that pass
  Matrix4 localToScreen{1.0f};
  Rect rect;                       // in its own space (the pivot at the origin)
  // What localToScreen and rect were computed from; a pass that finds these unchanged reuses both.
  uint64_t stamp = 0;        // new whenever localToScreen or rect are computed again (0: never)
  uint64_t parentStamp = 0;  // the parent entry's stamp they were computed under
  // The transform's local values, in the transform's own order (compared as one block).
  Vector3 lastLocalPosition{0, 0, 0};  // what the layout last wrote (a different value was set from outside)
  Quaternion inRotation{0, 0, 0, 0};
  Vector3 inScale{0, 0, 0};
  // The rect transform's values, in its own order.
  Vector2 inAnchorMin{0, 0}, inAnchorMax{0, 0}, inPivot{0, 0};
  Vector3 inAnchored{0, 0, 0};
  Vector2 inSizeDelta{0, 0};
};

class UiObjects {
 public:
  // The entry of a live object (made fresh when the slot belonged to an earlier object).
  static UiObject& Of(const GameObject* object);
  // The entry, or null when the UI layer never saw the object.
  static UiObject* Find(const GameObject* object);
  static void Reset();
};

}  // namespace engine
