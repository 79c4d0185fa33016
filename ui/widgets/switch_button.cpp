/*
 * Keeps a two-way state and makes the knob and labels follow it. Clicks and outside callers meet
 * in ChangeState, which records the new state and passes it through OnEnabled or OnDisabled to
 * Show; there the change is either applied at once or played as short tweens.
 */
#include "ui/widgets/switch_button.h"

#include "engine/core/registry.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

namespace Quarno::Application::Widgets {

void SwitchButton::ChangeState(SwitchState s, bool animated) {
  if (s == state) return;
  state = s;
  if (s == SwitchState::ENABLE) OnEnabled(animated);
  if (s == SwitchState::DISABLE) OnDisabled(animated);
}

// A click cannot leave NONE, so the other overload has to set a first state before the toggle
// responds.
void SwitchButton::ChangeState(bool animated) {
  if (state == SwitchState::ENABLE)
    ChangeState(SwitchState::DISABLE, animated);
  else if (state == SwitchState::DISABLE)
    ChangeState(SwitchState::ENABLE, animated);
}

void SwitchButton::OnPointerClick() {
  ChangeState(true);
  Button::OnPointerClick();
}

void SwitchButton::OnEnabled(bool animated) {
  if (animated) StopTweens(false);
  Show(true, animated);
}

void SwitchButton::OnDisabled(bool animated) { Show(false, animated); }

void SwitchButton::Show(bool enabled, bool animated) {
  Node* knob = element.Get();
  Node* on = (enabled ? text1 : text2).Get();
  Node* off = (enabled ? text2 : text1).Get();
  const engine::Vector2 at = enabled ? enabledAt : disabledAt;
  if (!animated) {
    if (knob) Node_Position::SetPosition(knob, at.x, at.y);
    if (on) {
      on->Create(true);
      Node_Color::SetFade(on, 1.0);
    }
    if (off) off->Destroy(true);
    return;
  }
  if (knob) {
    // After a quick second flip the knob may still be sliding; the old move must end before the
    // new one starts.
    knob->StopTweens(false);
    Tweener_Move::Move(knob, time, at.x, at.y, 0);
    knob->Sequence();
  }
  if (on) {
    on->Create(true);
    // This label may still be fading out from the previous flip, and that fade ends by destroying
    // it. Stopping it first keeps the label alive for the fade-in.
    on->StopTweens(false);
    Node_Color::SetFade(on, 0.0);
    Tweener_Color::Fade(on, time, 1.0);
    Tweener_Misc::Finish(on, [] {});
    on->Sequence();
  }
  if (off) {
    off->StopTweens(false);
    engine::Ref<Node> ref(off);
    Tweener_Color::Fade(off, time, 0.0);
    Tweener_Misc::Finish(off, [ref] {
      if (Node* n = ref.Get()) n->Destroy(true);
    });
    off->Sequence();
  }
}

void SwitchButton::Bind(engine::FieldBinder& b) {
  Button::Bind(b);
  b.Field("element", element);
  b.Field("text1", text1);
  b.Field("text2", text2);
  b.Field("enabledAt", enabledAt);
  b.Field("disabledAt", disabledAt);
  b.Field("time", time);
}

}  // namespace Quarno::Application::Widgets

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::SwitchButton);
