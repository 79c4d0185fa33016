// MergedPopup: the base of the board scene's popups (and of the reward popups both scenes hold); it adds the
// board scene controller, and its counting popups raise the board's open-popup count while they are open.
#pragma once

#include "app/merged_controller.h"
#include "ui/popups/recipe_popup.h"

namespace Quarno::Popups {

class MergedPopup : public RecipePopup {
 public:
  engine::Ref<Application::MergedController> controller;  // set in the scene; null in the run scene

  void Bind(engine::FieldBinder& b) override;

 protected:
  // ParkingManager.popLayerNum of the controller's board, when there is one.
  int* PopLayerCounter() override;
};

}  // namespace Quarno::Popups
