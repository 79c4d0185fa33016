// RectMask2D: clips everything below the object to its rectangle, and pointers outside it miss them.
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask2D : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
