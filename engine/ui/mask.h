// Mask: clips the object's children to its rectangle (the rectangle of its graphic; shapes are not cut
// out). With showMaskGraphic false the graphic is not drawn but still takes pointer hits.
#pragma once

#include "engine/core/component.h"

namespace engine {

class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;

  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
