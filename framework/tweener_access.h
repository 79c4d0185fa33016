// Shared by the tween builders' sources: the object behind a plain-function tween's untyped pointer, and the
// setter that adds a change to a transform's local position.
#pragma once

#include "engine/core/transform.h"

namespace Quarno::tweener_access {

template <class O>
const O& As(const void* o) {
  return *static_cast<const O*>(o);
}
template <class O>
O& As(void* o) {
  return *static_cast<O*>(o);
}

// The setter of a relative move: a blendable tween without a getter hands each step's change to it.
inline void AddToLocalPositionOf(void* o, engine::Vector3 change) {
  engine::Transform& t = As<engine::Transform>(o);
  t.SetLocalPosition(t.localPosition() + change);
}

}  // namespace Quarno::tweener_access
