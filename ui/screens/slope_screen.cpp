/*
 * Gives the run's screens shared access to the run's controller, environment, dim layer, cover and
 * menu music, plus their common show and hide steps. The getters form a chain from Slope() through
 * Env() and give null when a link is missing, so callers check the result. Transitions are played
 * from the ScreenRecipe values in `screen`. Callbacks still run when the layer they would animate
 * isn't there.
 */
#include "ui/screens/slope_screen.h"

#include <memory>

#include "app/controller.h"
#include "app/environment.h"
#include "app/slope_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "framework/music.h"
#include "framework/tweener_families.h"
#include "services/ads_manager.h"
#include "ui/widgets/paying_button.h"

namespace Quarno::Application::Screens {

// The controller bound to the screen takes precedence; the application's one is the fallback.
SlopeController* SlopeScreen::Slope() const {
  if (SlopeController* c = controller.Get()) return c;
  Controller* app = Controller::Instance();
  return app ? app->slopeController.Get() : nullptr;
}

Environment* SlopeScreen::Env() const {
  SlopeController* c = Slope();
  return c ? c->environment.Get() : nullptr;
}

Node* SlopeScreen::Dim() const {
  Environment* e = Env();
  return e ? e->background.Get() : nullptr;
}

Node* SlopeScreen::Foreground() const {
  Environment* e = Env();
  return e ? e->foreground.Get() : nullptr;
}

engine::AudioSource* SlopeScreen::MenuMusic() const {
  Environment* e = Env();
  return e ? e->audio.menu.Get() : nullptr;
}

int SlopeScreen::PreviousState() {
  Controller* app = Controller::Instance();
  return static_cast<int>(app ? app->p : AppState::NONE);
}

// Reports the screen, then plays the dim recipe. With no recipe or no dim layer, dimEnd runs
// immediately, so a caller can put its next step there in either case.
void SlopeScreen::ShowEventAndDim(std::function<void()> dimEnd) {
  if (!screen.screenEvent.empty())
    if (auto* ads = Services::AdsManager::Ins()) ads->AfEvent(screen.screenEvent, "1");
  if (screen.dim.empty()) {
    if (dimEnd) dimEnd();
    return;
  }
  Node* dim = Dim();
  if (!dim) {
    if (dimEnd) dimEnd();
    return;
  }
  screen.dim.Play(dim, std::move(dimEnd));
}

// The delay is queued on the screen node itself, so it shares that node's tweens.
void SlopeScreen::EndAfterHideDelay() {
  Tweener_Delay::Delay(this, screen.hideDelay);
  Tweener_Misc::Finish(this, [this] { OnHideFinished(); });
  Sequence();
}

void SlopeScreen::OnHideFinished() {
  OnHide();
  Destroy(true);
}

// Covers the view, runs the step behind the cover, then fades the cover out and destroys it.
// Without a cover the step runs directly.
void SlopeScreen::FlashTransition(std::function<void()> step) {
  Node* cover = Foreground();
  if (!cover) {
    if (step) step();
    return;
  }
  cover->Create(true);
  cover->StopTweens(false);
  // The step must run even if the cover's chain is stopped before it gets there.
  auto once = std::make_shared<std::function<void()>>(std::move(step));
  auto runStep = [once] {
    // Emptied before the call, so a step that stops the cover's tweens can't start itself again.
    if (!*once) return;
    auto f = std::move(*once);
    *once = nullptr;
    f();
  };
  engine::Ref<Node> coverRef(cover);
  // Copied, because the step may destroy this screen before the fade-out starts; for the same
  // reason the callbacks don't capture `this`.
  const ScreenRecipe out = screen.flashOut;
  screen.flashIn.Play(cover, [runStep, coverRef, out] {
    runStep();
    Node* c = coverRef.Get();
    if (!c) return;
    out.Play(c, [coverRef] {
      if (Node* c2 = coverRef.Get()) c2->Destroy(true);
    });
  }, true);
}

// The music stops even when there is no dim layer to fade.
void SlopeScreen::FadeToMergedScene() {
  if (engine::AudioSource* music = MenuMusic()) Audio::Music::Stop(music);
  Node* dim = Dim();
  if (!dim) return;
  dim->Create(true);
  screen.sceneFade.Play(dim);
}

void SlopeScreen::FadeInMenuMusic(bool rewind) {
  engine::AudioSource* music = MenuMusic();
  if (!music) return;
  // Without `rewind` the track's position is left alone.
  if (rewind) music->SetTime(0);
  Audio::Music::Fade(music, 1.0, 0.0, 1.0, [](engine::AudioSource*) {}, true);
}

void SlopeScreen::FailedVideoShake(Node* button, std::function<void()> end) {
  Widgets::PayingButton::Shake(button, std::move(end));
}

void SlopeScreen::Bind(engine::FieldBinder& b) {
  Screen::Bind(b);
  b.Field("controller", controller);
  b.Field("screen", screen);
}

}  // namespace Quarno::Application::Screens

ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::SlopeScreen);
