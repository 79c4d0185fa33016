// Instantiate: a deep copy of an object tree with every component's fields. References that point inside
// the copied tree are remapped to the copies; references outside stay.
#pragma once

#include <unordered_map>

#include "engine/core/game_object.h"

namespace engine {

// Copies `original` and its subtree under `parent` (the top level when null). With worldPositionStays the
// copy keeps the original's world placement; otherwise its local values are taken relative to `parent`.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);

// The same for the object a component sits on; returns the copy's matching component.
template <class T>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false)
  requires std::is_base_of_v<Component, T>
{
  if (!original) return nullptr;
  GameObject* copy = Instantiate(original->gameObject(), parent, worldPositionStays);
  if (!copy) return nullptr;
  // The matching component: same position among the original object's components of that type.
  std::vector<T*> originals = original->gameObject()->template GetComponents<T>();
  std::vector<T*> copies = copy->template GetComponents<T>();
  for (size_t i = 0; i < originals.size() && i < copies.size(); ++i)
    if (originals[i] == original) return copies[i];
  return nullptr;
}

// Copies every bound field of `from` into `to` (same type), remapping references through `remap`.
void CopyFields(Component* from, Component* to, const std::unordered_map<Object*, Object*>& remap);

}  // namespace engine
