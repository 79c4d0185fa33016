// The downhill run's 3D world: a game two seconds in (frame 120 of GAME) with the screens hidden, once per
// colour theme, so the track, the ball, the coins, the sky and the fog can be looked at on their own; and
// an endless game five seconds in, where plate chains carry rows of coins.
#include <string>

#include "app/controller.h"
#include "app/environment.h"
#include "app/run/generator.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "tools/gallery/gallery.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::Controller;

void StartThemedGame(int theme, bool endless = false) {
  Controller* app = Controller::Instance();
  if (!app || app->state != AppState::MENU) return gallery::Fail("the run scene did not reach MENU");
  app->counter->values.themeIndex = theme;
  if (endless) app->counter->mode = Quarno::CounterMode::ENDLESS;
  // A fresh track in the new colours, as a reset on entering the menu makes it.
  if (auto* scene = app->slopeController.Get()) {
    if (auto* env = scene->environment.Get()) env->Reset();
    if (auto* generator = scene->generator.Get()) generator->Reset();
  }
  app->ChangeState(AppState::GAME);
  if (engine::GameObject* screens = gallery::Find("Canvas/Screens")) screens->SetActive(false);
}

const bool registered = [] {
  for (int t = 0; t < 5; ++t)
    gallery::Register({"run-track-theme" + std::to_string(t), "Application", [t](gallery::Script& s) {
                         s.Wait(0.25f).Do([t] { StartThemedGame(t); }).WaitFrames(120);
                       }});
  // Endless: plate chains carry coin rows; five seconds in.
  gallery::Register({"run-track-endless", "Application", [](gallery::Script& s) {
                       s.Wait(0.25f).Do([] { StartThemedGame(1, true); }).WaitFrames(300);
                     }});
  return true;
}();

}  // namespace
