/*
 * Runs a gift button on a schedule kept in storage rather than in the object. SchedulePresent
 * stores a start time, a wait and the next position; GetNextTime adds the first two, and both
 * OnCreate and the per-frame Update compare that sum with the current time. SetState runs OnNormal
 * or OnActive, which swap the two labels and restart the button's tweens. A click on a ready
 * present schedules the next wait before asking the popup to show; a click on a waiting one
 * answers with a shake.
 */
#include "ui/widgets/present_button.h"

#include <functional>
#include <utility>

#include "app/controller.h"
#include "app/slope_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "framework/node_color.h"
#include "framework/node_scale.h"
#include "framework/sound.h"
#include "framework/storage.h"
#include "framework/times.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "framework/vibration.h"
#include "ui/popups/currency_reward.h"
#include "ui/widgets/paying_button.h"

namespace Quarno::Application::Widgets {

namespace {
// Both tables are indexed by schedule position and need seven entries, matching the 0..6 bounds in
// WaitMinutes and NextIndex. Position 6 leads back to 1, so the 5-minute wait is not repeated.
constexpr int kWaits[] = {5, 15, 30, 60, 15, 45, 60};
constexpr int kNext[] = {1, 2, 3, 4, 5, 6, 1};

void InOutSine(engine::Tween t) {
  if (t) t.SetEase(engine::Ease::InOutSine);
}

// Brings a label in from nothing after 0.2 s: its scale to `scale` (then `grown`) and its fade to 1, 0.2 s each.
void ShowLabel(Quarno::Entities::Text* t, double scale, std::function<void()> grown = nullptr) {
  t->Create(true);
  // Scale and fade are zeroed before the delay, so the label stays unseen during the 0.2 s in
  // which HideLabel takes the other one away.
  Node_Scale::SetScale(t, 0.0);
  Node_Color::SetFade(t, 0.0);
  Tweener_Delay::Delay(t, 0.2);
  InOutSine(Tweener_Scale::Scale(t, 0.2, scale));
  if (grown) Tweener_Misc::Finish(t, std::move(grown));
  t->Sequence();
  Tweener_Delay::Delay(t, 0.2);
  InOutSine(Tweener_Color::Fade(t, 0.2, 1.0));
  t->Sequence();
}

// Shrinks and fades a label out over 0.2 s, then destroys its node.
void HideLabel(Quarno::Entities::Text* t) {
  InOutSine(Tweener_Scale::Scale(t, 0.2, 0.0));
  t->Sequence();
  engine::Ref<Quarno::Entities::Text> ref(t);
  InOutSine(Tweener_Color::Fade(t, 0.2, 0.0));
  Tweener_Misc::Finish(t, [ref] {
    if (auto* x = ref.Get()) x->Destroy(true);
  });
  t->Sequence();
}
}  // namespace

void PresentButton::Audio::Bind(engine::FieldBinder& b) {
  b.Field("active1", active1);
  b.Field("active2", active2);
  b.Field("active3", active3);
  b.Field("normal", normal);
}

int PresentButton::WaitMinutes(int index) { return index >= 0 && index <= 6 ? kWaits[index] : 0; }
int PresentButton::NextIndex(int index) { return index >= 0 && index <= 6 ? kNext[index] : index; }

SlopeController* PresentButton::Slope() const {
  if (SlopeController* c = controller.Get()) return c;
  Controller* app = Controller::Instance();
  return app ? app->slopeController.Get() : nullptr;
}

// The stored index picks this wait and only then moves on. With nothing stored, i is 0: the wait
// is 5 * 60 = 300 s and position 1 is saved; the next call stores 900 s and position 2.
void PresentButton::SchedulePresent() {
  const int i = Storage::GetInt(kIndexKey, 0);
  Storage::SetInt(kCurrentKey, Times::Now());
  Storage::SetInt(kElapsedKey, WaitMinutes(i) * 60);
  Storage::SetInt(kIndexKey, NextIndex(i));
  Storage::Save();
}

int PresentButton::GetNextTime() { return Storage::GetInt(kCurrentKey, 0) + Storage::GetInt(kElapsedKey, 0); }

void PresentButton::SetState(PresentButtonState s) {
  if (s == state) return;
  state = s;
  if (s == PresentButtonState::ACTIVE) OnActive();
  if (s == PresentButtonState::NORMAL) OnNormal();
}

void PresentButton::OnCreate() {
  Button::OnCreate();
  // A state set before creation gets its look directly, since SetState returns early on an equal
  // value. From NONE the stored time decides: a past time means ready, zero starts the first wait,
  // and now or later keeps counting.
  switch (state) {
    case PresentButtonState::ACTIVE: OnActive(); break;
    case PresentButtonState::NORMAL: OnNormal(); break;
    case PresentButtonState::NONE: {
      const int t = GetNextTime(), now = Times::Now();
      if (t < now && t > 0) {
        SetState(PresentButtonState::ACTIVE);
      } else if (t < now) {
        SchedulePresent();
        SetState(PresentButtonState::NORMAL);
      } else {
        SetState(PresentButtonState::NORMAL);
      }
      break;
    }
  }
}

void PresentButton::Update() {
  if (states.create && state == PresentButtonState::NORMAL) UpdateCountdown();
}

void PresentButton::UpdateCountdown() {
  const int t = GetNextTime();
  // On a negative remainder the state flips and the return skips the text, so no negative number
  // reaches the label.
  if (Times::SecondsLeft(t) < 0) {
    SetState(PresentButtonState::ACTIVE);
    return;
  }
  if (text1) text1->SetData(std::vector<std::string>{Times::Decorate(Times::MinutesLeft(t)),
                                                     Times::Decorate(Times::SecondsLeft(t))});
}

void PresentButton::OnNormal() {
  // The loops started by OnActive have no end of their own and must stop before the button eases
  // back to rest.
  StopTweens(false);
  Tweener_Scale::Scale(this, 0.2, 1.0);
  Sequence();
  Tweener_Color::Color(this, 0.2, 1, 1, 1, 1);
  Sequence();
  Tweener_Color::Fade(this, 0.2, 1.0);
  Sequence();
  if (Quarno::Entities::Text* t = text1.Get()) ShowLabel(t, 1.0);
  if (Quarno::Entities::Text* t = text2.Get()) HideLabel(t);
}

// k runs from 1 to 3 and picks both the vibration strength and the sound, hence the k - 1 indexes.
// Outside AppState::FINISH the button still pulses, but without either.
void PresentButton::PulseStep(int k) {
  Controller* app = Controller::Instance();
  if (!app || app->state != AppState::FINISH) return;
  static constexpr Vibration::Style kStyles[] = {Vibration::Style::LIGHT, Vibration::Style::MEDIUM,
                                                 Vibration::Style::HEAVY};
  Vibration::Vibrate(kStyles[k - 1]);
  const engine::Ref<engine::AudioSource>* sources[] = {&audio.active1, &audio.active2, &audio.active3};
  if (engine::AudioSource* s = sources[k - 1]->Get()) Quarno::Audio::Sound::Play(s);
}

void PresentButton::OnActive() {
  StopTweens(false);
  Node_Scale::SetScale(this, 1.0);
  Node_Color::SetColor(this, engine::Color(1, 1, 1, 1));
  // Each beat swells for 0.1 s, calls PulseStep at the peak and shrinks for 0.1 s. Three beats and
  // the 2 s pause make 2.6 s; the fade loop below adds up to the same length, so both stay in
  // step.
  for (int k = 1; k <= 3; ++k) {
    Tweener_Scale::Scale(this, 0.1, 1.3);
    Tweener_Misc::Finish(this, [this, k] { PulseStep(k); });
    Tweener_Scale::Scale(this, 0.1, 1.0);
  }
  Tweener_Delay::Delay(this, 2.0);
  Tweener_Misc::Loops(this);
  Sequence();
  for (int k = 0; k < 3; ++k) {
    Tweener_Color::Fade(this, 0.1, 0.5);
    Tweener_Color::Fade(this, 0.1, 1.0);
  }
  Tweener_Delay::Delay(this, 2.0);
  Tweener_Misc::Loops(this);
  Sequence();
  if (Quarno::Entities::Text* t = text2.Get()) {
    engine::Ref<Quarno::Entities::Text> ref(t);
    ShowLabel(t, 0.95, [ref] {  // then it breathes
      Quarno::Entities::Text* x = ref.Get();
      if (!x) return;
      InOutSine(Tweener_Scale::Scale(x, 0.5, 1.05));
      InOutSine(Tweener_Scale::Scale(x, 0.5, 0.95));
      Tweener_Misc::Loops(x);
      x->Sequence();
    });
  }
  if (Quarno::Entities::Text* t = text1.Get()) HideLabel(t);
}

void PresentButton::OnPointerClickAudio() {
  if (state == PresentButtonState::NORMAL) {
    if (audio.normal) Quarno::Audio::Sound::Play(audio.normal.Get());
  } else if (state == PresentButtonState::ACTIVE) {
    Button::OnPointerClickAudio();
  }
}

void PresentButton::OnPointerClick() {
  Button::OnPointerClick();
  if (state == PresentButtonState::NORMAL) {
    PayingButton::Shake(this);
  } else if (state == PresentButtonState::ACTIVE) {
    // The next wait starts before the popup opens, so a second tap finds a counting present.
    SchedulePresent();
    // The new time must be stored by now: in NORMAL, Update checks it each frame, and an expired
    // one would make the present ready again.
    SetState(PresentButtonState::NORMAL);
    SlopeController* slope = Slope();
    if (auto* popup = slope ? dynamic_cast<Quarno::Popups::CurrencyPresent*>(slope->popups.currency.present.Get())
                            : nullptr)
      popup->Show(Quarno::Popups::PresentKind::FIRST);
  }
}

void PresentButton::Bind(engine::FieldBinder& b) {
  Button::Bind(b);
  b.Field("controller", controller);
  b.Field("text1", text1);
  b.Field("text2", text2);
  b.Field("audio", audio);
}

}  // namespace Quarno::Application::Widgets

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::PresentButton);
