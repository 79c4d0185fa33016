// Shared by the tween builders' sources: the object behind a plain-function tween's untyped pointer, and the
// plain functions of a transform's local position.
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

inline engine::Vector3 LocalPositionOf(const void* o) { return As<engine::Transform>(o).localPosition(); }
inline void SetLocalPositionOf(void* o, engine::Vector3 v) { As<engine::Transform>(o).SetLocalPosition(v); }

}  // namespace Quarno::tweener_access
