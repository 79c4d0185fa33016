/*
 * Stages the pause popup over the game screen and carries out its three ways out. Showing and
 * hiding swap the pause button and the music in opposite directions. Resume goes through the
 * normal close, while restart and menu pass a member function to ForegroundFade, which runs it
 * once the foreground covers the run. The run controller is the shared link: the game screen,
 * character, music and foreground are all reached through it, and each may be absent.
 */
#include "ui/popups/pause.h"

#include "app/controller.h"
#include "app/environment.h"
#include "app/run/character.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/music.h"
#include "framework/node_misc.h"
#include "framework/node_scale.h"
#include "framework/text.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "ui/screens/game.h"

namespace Quarno::Popups {

using Application::AppState;

void Pause::Buttons::Bind(engine::FieldBinder& b) { b.Field("resume", resume); }
void Pause::Texts::Bind(engine::FieldBinder& b) { b.Field("title", title); }

void Pause::Bind(engine::FieldBinder& b) {
  SlopePopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("pauseButton", pauseButton);
}

Node* Pause::GameScreen() const {
  Application::SlopeController* c = controller.Get();
  return c ? c->screens.game.Get() : nullptr;
}

// The bound button wins; the fallback works only if the controller's screen really is a Game,
// which the cast checks.
Node* Pause::PauseButton() const {
  if (Node* b = pauseButton.Get()) return b;
  if (auto* game = dynamic_cast<Application::Screens::Game*>(GameScreen())) return game->buttons.pause.Get();
  return nullptr;
}

bool Pause::CustomShow() {
  if (Node* game = GameScreen()) Node_Misc::SetParent(this, game, false);
  if (Node* button = PauseButton()) {
    button->Sequence({Tweener_Scale::Scale(button, 0.1, 0),
                      Tweener_Misc::Finish(button, [button] { button->Destroy(true); })});
  }
  return false;
}

// The button was destroyed at the end of its shrinking, so it is created again and set to scale 0
// before growing back to 1 in 0.1 s.
bool Pause::CustomHide() {
  if (Node* button = PauseButton()) {
    button->Create(true);
    Node_Scale::SetScale(button, 0);
    button->Sequence({Tweener_Scale::Scale(button, 0.1, 1)});
  }
  return false;
}

void Pause::FadeMusic(double from, double to) {
  Application::SlopeController* c = controller.Get();
  Application::Environment* env = c ? c->environment.Get() : nullptr;
  if (engine::AudioSource* music = env ? env->audio.menu.Get() : nullptr)
    Audio::Music::Fade(music, 1, from, to, [](engine::AudioSource*) {});
}

void Pause::OnShow() {
  SlopePopup::OnShow();
  FadeMusic(1, 0);
}

void Pause::OnHide() {
  SlopePopup::OnHide();
  FadeMusic(0, 1);
}

// The hide action holds a Ref to the controller, not this popup, and is checked when it runs, so a
// controller gone by then is skipped.
void Pause::OnClose() {
  engine::Ref<Application::SlopeController> c = controller;
  Hide([c] {
    if (c) c->Resume();
  });
}

void Pause::OnRestart() { ForegroundFade(&Pause::RestartRun); }
void Pause::OnMenu() { ForegroundFade(&Pause::BackToMenu); }

// The cover fades in for 0.2 s, the step runs, and it fades out for another 0.2 s before it is
// destroyed. Without a cover the step runs at once, so restart and menu still work. The sequence
// belongs to the cover and may outlast this popup, hence the Ref checked before the step.
void Pause::ForegroundFade(void (Pause::*step)()) {
  Application::SlopeController* c = controller.Get();
  Application::Environment* env = c ? c->environment.Get() : nullptr;
  Node* cover = env ? env->foreground.Get() : nullptr;
  if (!cover) {
    (this->*step)();
    return;
  }
  cover->Create(true);
  cover->StopTweens(false);
  engine::Ref<Pause> self(this);
  cover->Sequence({Tweener_Color::Fade(cover, 0.2, 1), Tweener_Misc::Finish(cover, [self, step] {
                     if (Pause* p = self.Get()) (p->*step)();
                   }),
                   Tweener_Color::Fade(cover, 0.2, 0), Tweener_Misc::Finish(cover, [cover] { cover->Destroy(true); })});
}

// Hide gets an empty action: the controller is resumed right here, before the state changes,
// instead of after the closing as in OnClose.
void Pause::RestartRun() {
  Hide([] {});
  Application::SlopeController* c = controller.Get();
  if (c && c->character) c->character->Destroy(true);
  if (c) c->Resume();
  Application::Controller& app = Application::Controller::Get();
  app.state = AppState::FINISH;  // so that GAME is a real change and starts a new run
  app.ChangeState(AppState::GAME);
}

// Same clean-up as RestartRun, but with a game screen MENU is entered only from that screen's hide
// action; without one the state changes directly.
void Pause::BackToMenu() {
  Hide([] {});
  Application::SlopeController* c = controller.Get();
  if (c && c->character) c->character->Destroy(true);
  if (c) c->Resume();
  if (auto* game = dynamic_cast<Quarno::Screens::Screen*>(GameScreen()))
    game->Hide([] { Application::Controller::Get().ChangeState(AppState::MENU); });
  else
    Application::Controller::Get().ChangeState(AppState::MENU);
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::Pause);
ENGINE_REGISTER_METHOD(Quarno::Popups::Pause, OnRestart);
ENGINE_REGISTER_METHOD(Quarno::Popups::Pause, OnMenu);
ENGINE_REGISTER_METHOD(Quarno::Popups::Pause, OnMore);

}  // namespace Quarno::Popups
