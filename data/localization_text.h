// Translates a fixed key onto the UI text of its object when it starts.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace Quarno {

// Sets the engine::Text on the same object to Localization's translation of `key`, once, at Start.
class LocalizationText : public engine::Behaviour {
 public:
  std::string key = " ";

  void Start() override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno
