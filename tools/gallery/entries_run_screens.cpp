// The run's screens: the menu, the HUD in play, the revive offer counting down, the finish screen after a win
// and after a loss, the settings screen, and a currency flight in mid-air.
#include "app/controller.h"
#include "data/counter.h"
#include "engine/core/game_object.h"
#include "tools/gallery/gallery.h"
#include "ui/effects/ui_particle_move.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::Controller;

Controller* App() {
  Controller* app = Controller::Instance();
  if (!app) gallery::Fail("no application controller");
  return app;
}

void Expect(AppState want, const char* what) {
  Controller* app = App();
  if (app && app->state != want) gallery::Fail(std::string("the run did not reach ") + what);
}

// A game whose score is past the revive threshold, then lost.
void LoseWith(int score) {
  Controller* app = App();
  if (!app) return;
  app->counter->values.score.current = score;
  app->ChangeState(AppState::LOSE);
}

// A level won: the win sequence runs (the ball has reached the level's distance).
void WinLevel() {
  Controller* app = App();
  if (!app) return;
  app->counter->values.score.current = 1240;
  app->ChangeState(AppState::GAMEWIN);
}

void Start(gallery::Script& s) { s.Wait(0.5f).Tap("Canvas/Screens/Menu/Start").Wait(1.0f); }

GALLERY_ENTRY("run_menu", "Application", [](gallery::Script& s) { s.Wait(1.5f); });

GALLERY_ENTRY("run_game", "Application", [](gallery::Script& s) {
  Start(s);
  s.Do([] { Expect(AppState::GAME, "GAME"); }).Wait(2.5f);
});

GALLERY_ENTRY("run_revive", "Application", [](gallery::Script& s) {
  Start(s);
  s.Do([] { LoseWith(640); }).Wait(3.0f).Do([] { Expect(AppState::REVIVE, "REVIVE"); });
});

GALLERY_ENTRY("run_finish_loss", "Application", [](gallery::Script& s) {
  Start(s);
  s.Do([] { LoseWith(150); }).Wait(3.0f).Do([] { Expect(AppState::FINISH, "FINISH"); });
});

GALLERY_ENTRY("run_finish_win", "Application", [](gallery::Script& s) {
  Start(s);
  s.Do(WinLevel).Wait(3.5f).Do([] { Expect(AppState::FINISH, "FINISH"); });
});

GALLERY_ENTRY("run_more", "Application", [](gallery::Script& s) {
  Start(s);
  s.Do([] { LoseWith(150); }).Wait(3.0f).Tap("Canvas/Screens/Finish/Actions/Settings").Wait(1.0f);
});

GALLERY_ENTRY("run_flight", "Application", [](gallery::Script& s) {
  s.Wait(1.5f).Do([] {
    auto* fly = Quarno::Application::Effects::UIParticleMove::Instance();
    engine::GameObject* from = gallery::Find("Canvas/Screens/Menu/Start");
    engine::GameObject* to = gallery::Find("Canvas/Screens/DisplayCurrency/Diamond");
    if (!fly || !from || !to) return gallery::Fail("no flight, start button or diamond counter");
    fly->IconFly(Quarno::Application::Effects::IconType::Diamond, 10, from->transform()->position(),
                 to->transform()->position(), [] {});
  }).Wait(0.3f);
});

}  // namespace
