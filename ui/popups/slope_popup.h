// SlopePopup: the base of the run scene's popups; it adds the run scene controller, through which a popup
// reaches the run's screens, popups, environment, ball and pools.
#pragma once

#include "app/slope_controller.h"
#include "ui/popups/recipe_popup.h"

namespace Quarno::Popups {

class SlopePopup : public RecipePopup {
 public:
  engine::Ref<Application::SlopeController> controller;  // set in the scene

  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Popups
