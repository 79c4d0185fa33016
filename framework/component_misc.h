// Culling turns off its camera's frustum culling; Misc::Empty4Raycast is a UI surface that draws nothing but
// still catches pointer events on its rectangle.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace Quarno {

class Culling : public engine::Behaviour {
 public:
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
};

namespace Misc {

class Empty4Raycast : public engine::Graphic {
 public:
  void Populate(engine::UiDrawList& list, const engine::Rect& rect, const engine::Canvas& canvas) override;
};

}  // namespace Misc
}  // namespace Quarno
