// Shared by the tween builders' sources: the object behind a plain-function tween's untyped pointer.
#pragma once

namespace Quarno::tweener_access {

template <class O>
const O& As(const void* o) {
  return *static_cast<const O*>(o);
}
template <class O>
O& As(void* o) {
  return *static_cast<O*>(o);
}

}  // namespace Quarno::tweener_access
