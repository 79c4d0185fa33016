// Sets up the tip layer: loads it by address on the first Show after the run scene starts, reuses it later.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "services/tip_layer.h"

namespace Quarno::Services {

// The tip layer's owner (one instance, `singleton`).
class TipManager {
 public:
  static TipManager singleton;

  engine::Ref<engine::Transform> tipParent;
  engine::Ref<TipLayer> layer;  // none until loaded

  // The run scene's start: keeps the parent, forgets the layer.
  void Setup(engine::Transform* parent);
  // Shows `text` on the layer, loading it first when needed (a failed load shows nothing). `seconds` is not
  // used: the layer's timing is fixed.
  void Show(const std::string& text, float seconds);
};

}  // namespace Quarno::Services
