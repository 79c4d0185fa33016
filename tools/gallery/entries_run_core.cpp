// The run in play: the track, the ball, coins, sky and fog of the current theme, two seconds into a game.
#include "app/controller.h"
#include "tools/gallery/gallery.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::Controller;

void StartGame() {
  Controller* app = Controller::Instance();
  if (!app || app->state != AppState::MENU) return gallery::Fail("the run scene did not reach MENU");
  app->ChangeState(AppState::GAME);
}

const bool registered = gallery::Register({"run-game", "Application", [](gallery::Script& s) {
  s.Wait(0.25f).Do(StartGame).WaitFrames(105);
}});

}  // namespace
