// Keeps the scene object it sits on alive across scene loads.
#pragma once

#include "engine/core/component.h"

namespace Quarno::Services {

// Marks its own object to survive scene loads when it starts.
class DonotDestroyOnLoad : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace Quarno::Services
