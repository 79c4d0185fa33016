/*
 * Resolves the board controller afresh on each call, so one registered later is still found, and
 * yields null when neither the scene reference nor the application controller can supply one.
 */
#include "ui/screens/merged_screen.h"

#include "app/controller.h"
#include "app/merged_controller.h"
#include "engine/core/registry.h"

namespace Quarno::Application::Screens {

MergedController* MergedScreen::Merged() const {
  if (MergedController* c = controller.Get()) return c;
  Controller* app = Controller::Instance();
  return app ? app->mergedController.Get() : nullptr;
}

void MergedScreen::Bind(engine::FieldBinder& b) {
  Screen::Bind(b);
  b.Field("controller", controller);
}

}  // namespace Quarno::Application::Screens

ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::MergedScreen);
