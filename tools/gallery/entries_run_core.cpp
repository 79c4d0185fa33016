// The run in play: the track, the ball, coins, sky and fog of the current theme, two seconds into a game.
#include "app/con_notifications.h"
#include "app/controller.h"
#include "app/slope_controller.h"
#include "tools/gallery/gallery.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::Controller;

void InGame() {
  Controller* app = Controller::Instance();
  if (!app || app->state != AppState::GAME) gallery::Fail("the start button did not start a game");
}

const bool registered = gallery::Register({"run-game", "Application", [](gallery::Script& s) {
  // The menu leaves first, then the game runs for about two seconds (120 frames).
  s.Wait(0.5f).Tap("Canvas/Screens/Menu/Start").Wait(2.0f).Do(InGame);
}});

// A toast resting below the top edge, over the menu.
const bool toastRegistered = gallery::Register({"run-toast", "Application", [](gallery::Script& s) {
  s.Wait(0.5f)
      .Do([] {
        Controller* app = Controller::Instance();
        auto* toasts = app && app->slopeController ? app->slopeController->controllers.notifications.Get() : nullptr;
        if (!toasts) return gallery::Fail("no toasts in the run scene");
        toasts->Show(Quarno::Application::NotificationType::NOTENOUGHDIAMOND);
      })
      .Wait(1.0f);
}});

}  // namespace
