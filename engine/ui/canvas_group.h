// CanvasGroup: one alpha, interactable and raycast-blocking setting for a UI subtree, multiplied (alpha) and
// combined (the flags) with the groups above unless ignoreParentGroups.
#pragma once

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;     // false: objects below receive no pointer events
  bool blocksRaycasts = true;   // false: graphics below are not hit (the pointer falls through)
  bool ignoreParentGroups = false;

  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;

  // Whether objects at and below `object` may receive pointer events (every enabled group above allows it).
  static bool AllowsInteraction(const GameObject* object);
};

}  // namespace engine
