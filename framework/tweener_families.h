// Tween builders: static helpers whose first argument is the node. Each appends one step to the node's
// current sequence (opening one when none is open) and returns the tween, so the caller can set an ease.
// Durations and coordinates are doubles narrowed to floats.
#pragma once

#include <functional>
#include <string>

#include "engine/core/types.h"
#include "engine/tween/tween.h"
#include "framework/node.h"

namespace Quarno {

struct Tweener_Move {
  // UI rectangle: its anchored 3D position; otherwise the local position. To (x, y, z).
  static engine::Tween Move(Node* node, double time, double x, double y, double z = 0);
  // Relative, blendable move of the local position.
  static engine::Tween MoveBy(Node* node, double time, double x, double y, double z);
  static engine::Tween MoveBy(Node* node, double time, double x, double y) { return MoveBy(node, time, x, y, 0); }
};

struct Tweener_Rotate {
  // Rotation to world Euler angles along the shortest path.
  static engine::Tween Rotate(Node* node, double time, double x, double y, double z);
  // Keeps the current local x and y angles, turns z to `rotation`.
  static engine::Tween Rotate(Node* node, double time, double rotation);
  // Relative, blendable local rotation by degrees (may pass 360).
  static engine::Tween RotateBy(Node* node, double time, double x, double y, double z);
  static engine::Tween RotateBy(Node* node, double time, double rotation) { return RotateBy(node, time, 0, 0, rotation); }
};

struct Tweener_Scale {
  static engine::Tween Scale(Node* node, double time, double x, double y, double z);
  static engine::Tween Scale(Node* node, double time, double scale) { return Scale(node, time, scale, scale, scale); }
  static engine::Tween ScaleBy(Node* node, double time, double x, double y, double z);
  static engine::Tween ScaleBy(Node* node, double time, double scale) { return ScaleBy(node, time, scale, scale, scale); }
};

struct Tweener_Size {
  // The UI rectangle's size.
  static engine::Tween Size(Node* node, double time, double x, double y);
};

struct Tweener_Shake {
  // Shakes the position; `vibrate` is truncated to a whole count of vibrations.
  static engine::Tween Shake(Node* node, double time, double strength, double vibrate, double randomness, bool fade);
};

struct Tweener_Delay {
  static engine::Sequence Delay(Node* node, double time);
  // A uniformly random delay between min and max, both included.
  static engine::Sequence Delay(Node* node, double min, double max);
};

struct Tweener_Misc {
  // A call at the sequence's current end.
  static engine::Tween Finish(Node* node, std::function<void()> callback);
  // The sequence's step-complete callback (end of every loop cycle), replacing an earlier one.
  static engine::Tween Complete(Node* node, std::function<void()> callback);
  // Loops for ever, restarting.
  static engine::Tween Loops(Node* node);
  static engine::Tween Loops(Node* node, int count, engine::LoopType type = engine::LoopType::Restart);
  static engine::Tween Loops(Node* node, engine::LoopType type) { return Loops(node, -1, type); }
  static engine::Tween Name(Node* node, const std::string& name);
};

// Appends a built tween to the node's current sequence and stores it as the node's last tween.
engine::Tween AppendToNode(Node* node, engine::Tween tween);

}  // namespace Quarno
