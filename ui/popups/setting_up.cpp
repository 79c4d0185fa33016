/*
 * Toggles sound, music and vibration and passes the remaining buttons on to the ads manager. The
 * popup keeps no copy of the settings: each toggle changes the state held by the audio or
 * vibration class, then Refresh reads all three back into the switches. Opening the popup runs the
 * same Refresh.
 */
#include "ui/popups/setting_up.h"

#include "app/merged_controller.h"
#include "engine/core/registry.h"
#include "framework/music.h"
#include "framework/sound.h"
#include "framework/tweener_families.h"
#include "framework/vibration.h"
#include "services/ads_manager.h"
#include "ui/widgets/switch_button.h"

namespace Quarno::Popups {

using Application::Widgets::SwitchState;

void SettingUp::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("btnSound", btnSound);
  b.Field("btnMusic", btnMusic);
  b.Field("btnVibration", btnVibration);
}

void SettingUp::Bind(engine::FieldBinder& b) {
  BoardPayingPopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("vibrationGap", vibrationGap);
}

// Switches follow the stored states, not the clicks, so a change made elsewhere shows up at the
// next Refresh. A switch that is not set is skipped.
void SettingUp::Refresh() {
  auto set = [](Application::Widgets::SwitchButton* s, bool on) {
    if (s) s->ChangeState(on ? SwitchState::ENABLE : SwitchState::DISABLE, false);
  };
  set(buttons.btnSound.Get(), Audio::Sound::state() == Audio::Sound::State::ENABLE);
  set(buttons.btnMusic.Get(), Audio::Music::state() == Audio::Music::State::ENABLE);
  set(buttons.btnVibration.Get(), Vibration::state() == Vibration::State::ENABLE);
}

void SettingUp::OnSound() {
  Audio::Sound::ChangeState();
  Refresh();
}

void SettingUp::OnMusic() {
  Audio::Music::ChangeState();
  Refresh();
}

void SettingUp::OnVibration() {
  Vibration::ChangeState();
  Refresh();
  // The sample is played only when vibration has just been turned on.
  if (Vibration::state() != Vibration::State::ENABLE) return;
  // The sequence runs on the controller if there is one, so it does not hang on the popup staying
  // open; the popup is the fallback. The callbacks capture nothing for the same reason. With the
  // default gap the heavy sample follows the light one by 0.1 s.
  Node* host = controller.Get() ? static_cast<Node*>(controller.Get()) : static_cast<Node*>(this);
  host->Sequence({Tweener_Delay::Delay(host, 0),
                  Tweener_Misc::Finish(host, [] { Vibration::Vibrate(Vibration::Style::LIGHT); }),
                  Tweener_Delay::Delay(host, vibrationGap),
                  Tweener_Misc::Finish(host, [] { Vibration::Vibrate(Vibration::Style::HEAVY); })});
}

void SettingUp::OnRank() {
  // Without an ads manager the click does nothing; the rating and social buttons behave alike.
  if (auto* ads = Services::AdsManager::Ins()) ads->ShowLeaderboard();
}

void SettingUp::OnRate() {
  if (auto* ads = Services::AdsManager::Ins()) ads->Rate();
}

void SettingUp::OnFacebook() {
  if (auto* ads = Services::AdsManager::Ins()) ads->OpenFacebook();
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::SettingUp);
ENGINE_REGISTER_METHOD(Quarno::Popups::SettingUp, OnSound);
ENGINE_REGISTER_METHOD(Quarno::Popups::SettingUp, OnMusic);
ENGINE_REGISTER_METHOD(Quarno::Popups::SettingUp, OnVibration);
ENGINE_REGISTER_METHOD(Quarno::Popups::SettingUp, OnRank);
ENGINE_REGISTER_METHOD(Quarno::Popups::SettingUp, OnRate);
ENGINE_REGISTER_METHOD(Quarno::Popups::SettingUp, OnFacebook);

}  // namespace Quarno::Popups
