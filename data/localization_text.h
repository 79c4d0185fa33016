// Translates a fixed key onto the UI text of its object when it starts.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace Quarno {

// Sets the engine::Text on the same object to Localization's translation of `key`, once, at Start. With
// `alignToReading`, a label aligned to the left or right side is aligned to the other side in a language read from
// right to left, so it starts where its reader starts.
class LocalizationText : public engine::Behaviour {
 public:
  std::string key = " ";
  bool alignToReading = false;

  void Start() override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno
