/*
 * Binds the board controller on top of the base fields and follows it to the board's open-popup
 * count; a missing controller or board gives null instead of a counter.
 */
#include "ui/popups/merged_popup.h"

#include "board/parking_manager.h"
#include "engine/core/registry.h"

namespace Quarno::Popups {

void MergedPopup::Bind(engine::FieldBinder& b) {
  RecipePopup::Bind(b);
  b.Field("controller", controller);
}

int* MergedPopup::PopLayerCounter() {
  Application::MergedController* c = controller.Get();
  Board::ParkingManager* board = c ? c->parkingMgr.Get() : nullptr;
  return board ? &board->popLayerNum : nullptr;
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::MergedPopup);

}  // namespace Quarno::Popups
