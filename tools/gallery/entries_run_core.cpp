// The run in play: the track, the ball, coins, sky and fog of the current theme, two seconds into a game.
#include "app/controller.h"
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

}  // namespace
