// SwitchButton: the two-state toggle of the settings screens: a knob that slides between two places and two
// labels of which one is visible. It mirrors a stored setting; the handler bound in the scene changes it.
#pragma once

#include "engine/core/object.h"
#include "engine/core/types.h"
#include "framework/button.h"

namespace Quarno::Application::Widgets {

enum class SwitchState { NONE = 0, ENABLE = 1, DISABLE = 2 };

class SwitchButton : public Quarno::Entities::Button {
 public:
  engine::Ref<Node> element;       // the knob
  engine::Ref<Node> text1, text2;  // shown when enabled / disabled
  SwitchState state = SwitchState::NONE;
  engine::Vector2 enabledAt{-60, 0}, disabledAt{60, 0};  // the knob's two places
  float time = 0.1f;

  void ChangeState(SwitchState s, bool animated);
  // ENABLE and DISABLE swap; NONE stays.
  void ChangeState(bool animated);
  // Flips the look first, then the framework click (press feedback and the bound handler).
  void OnPointerClick() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void OnEnabled(bool animated);
  void OnDisabled(bool animated);
  void Show(bool enabled, bool animated);
};

}  // namespace Quarno::Application::Widgets
