/*
 * Shows a settings panel that mirrors three stored settings, flips them on request and animates
 * its entry and exit. CustomShow resets the closing flag, asks for an interstitial and starts the
 * entry recipes. Each switch handler changes the stored setting directly, and UpdateButtons reads
 * those settings back into the switches. OnClose raises the flag, hides the screen and may show an
 * interstitial once it is hidden.
 */
#include "ui/screens/more.h"

#include "engine/core/registry.h"
#include "framework/math.h"
#include "framework/music.h"
#include "framework/sound.h"
#include "framework/tweener_families.h"
#include "framework/vibration.h"
#include "services/ads_manager.h"

namespace Quarno::Application::Screens {

namespace {
Services::AdsManager* Ads() { return Services::AdsManager::Ins(); }
using Widgets::SwitchState;
}  // namespace

void More::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("close", close);
  b.Field("sound", sound);
  b.Field("music", music);
  b.Field("vibration", vibration);
  b.Field("extra1", extra1);
  b.Field("extra2", extra2);
}

void More::Texts::Bind(engine::FieldBinder& b) {
  b.Field("title", title);
  b.Field("sound", sound);
  b.Field("music", music);
  b.Field("vibration", vibration);
}

void More::Recipes::Bind(engine::FieldBinder& b) {
  b.Field("background", background);
  b.Field("decoration", decoration);
  b.Field("title", title);
  b.Field("close", close);
  b.Field("backgroundOut", backgroundOut);
  b.Field("interstitialChance", interstitialChance);
}

bool More::CustomShow() {
  // OnClose leaves this set, so without the reset a screen shown again would refuse to close.
  closing_ = false;
  Create(true);
  // Requested on entry, so the ad can load while the panel is open, before OnClose may want it.
  if (auto* ads = Ads()) ads->FillInterstitialAd();
  if (buttons.extra1) buttons.extra1->Destroy(true);
  if (buttons.extra2) buttons.extra2->Destroy(true);
  // OnShow runs from the background's recipe when there is a background; without one it has to be
  // called directly.
  if (background)
    recipes.background.Play(background.Get(), [this] { OnShow(); }, true);
  else
    OnShow();
  if (decoration1) recipes.decoration.Play(decoration1.Get());
  if (texts.title) recipes.title.Play(texts.title.Get());
  if (Quarno::Entities::Button* close = buttons.close.Get()) {
    engine::Ref<Quarno::Entities::Button> ref(close);
    // The callback turns taps back on, undoing the SetInteractions(false) of the last OnClose.
    recipes.close.Play(close, [ref] {
      if (auto* c = ref.Get()) c->SetInteractions(true);
    });
  }
  UpdateButtons();
  return true;
}

bool More::CustomHide() {
  if (!background) return false;
  recipes.backgroundOut.Play(background.Get(), [this] { OnHideFinished(); }, true);
  return true;
}

void More::UpdateButtons() {
  auto set = [](Widgets::SwitchButton* s, bool on) {
    if (s) s->ChangeState(on ? SwitchState::ENABLE : SwitchState::DISABLE, false);
  };
  set(buttons.sound.Get(), Audio::Sound::state() == Audio::Sound::State::ENABLE);
  set(buttons.music.Get(), Audio::Music::state() == Audio::Music::State::ENABLE);
  set(buttons.vibration.Get(), Vibration::state() == Vibration::State::ENABLE);
  const bool vibration = Vibration::Support();
  // The switch and its label appear only where vibration is supported. The void cast gives both
  // arms of the conditional the same type.
  if (buttons.vibration) vibration ? (void)buttons.vibration->Create(true) : buttons.vibration->Destroy(true);
  if (texts.vibration) vibration ? (void)texts.vibration->Create(true) : texts.vibration->Destroy(true);
}

void More::OnClose() {
  if (closing_ || !IsShown()) return;
  closing_ = true;
  if (buttons.close) buttons.close->SetInteractions(false);
  // Copied to a local so that the callback, which runs after the hide, does not read this screen.
  // At the default of 20, about one close in five tries to show the ad.
  const double chance = recipes.interstitialChance;
  Hide([chance] {
    if (Math::Probably(chance))
      if (auto* ads = Ads()) ads->ShowInterstitial("more", nullptr);
  });
}

void More::OnSound() { Audio::Sound::ChangeState(); }
void More::OnMusic() { Audio::Music::ChangeState(); }

void More::OnVibration() {
  // A sample plays only when the change turned vibration on: a light pulse, then a heavy one 0.1 s
  // later. The steps queue up and Sequence starts them in that order.
  if (Vibration::ChangeState() != Vibration::State::ENABLE) return;
  Tweener_Delay::Delay(this, 0);
  Tweener_Misc::Finish(this, [] { Vibration::Vibrate(Vibration::Style::LIGHT); });
  Tweener_Delay::Delay(this, 0.1);
  Tweener_Misc::Finish(this, [] { Vibration::Vibrate(Vibration::Style::HEAVY); });
  Sequence();
}

void More::OnFacebook() {
  if (auto* ads = Ads()) ads->OpenFacebook();
}

void More::OnMediations() {
  if (auto* ads = Ads()) ads->ShowInterstitial("more", nullptr);
}

void More::Bind(engine::FieldBinder& b) {
  SlopeScreen::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("decoration1", decoration1);
  b.Field("background", background);
  b.Field("recipes", recipes);
}

}  // namespace Quarno::Application::Screens

using Quarno::Application::Screens::More;
ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::More);
ENGINE_REGISTER_METHOD(More, OnClose);
ENGINE_REGISTER_METHOD(More, OnSound);
ENGINE_REGISTER_METHOD(More, OnMusic);
ENGINE_REGISTER_METHOD(More, OnVibration);
ENGINE_REGISTER_METHOD(More, OnFacebook);
ENGINE_REGISTER_METHOD(More, OnInstagram);
ENGINE_REGISTER_METHOD(More, OnTwitter);
ENGINE_REGISTER_METHOD(More, OnMediations);
