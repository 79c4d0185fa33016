/*
 * Binds the run scene controller after the fields that every recipe popup binds.
 */
#include "ui/popups/slope_popup.h"

#include "engine/core/registry.h"

namespace Quarno::Popups {

void SlopePopup::Bind(engine::FieldBinder& b) {
  RecipePopup::Bind(b);
  b.Field("controller", controller);
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::SlopePopup);

}  // namespace Quarno::Popups
