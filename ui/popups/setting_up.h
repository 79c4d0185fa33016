// SettingUp: the board's settings: the sound, music and vibration switches, the leaderboard, the rating
// prompt and the social page.
#pragma once

#include "ui/popups/board_paying_popup.h"

namespace Quarno::Application::Widgets {
class SwitchButton;
}

namespace Quarno::Popups {

class SettingUp : public BoardPayingPopup {
 public:
  /* SCENE-SET */
  struct Buttons {
    engine::Ref<Application::Widgets::SwitchButton> btnSound, btnMusic, btnVibration;
    void Bind(engine::FieldBinder& b);
  } buttons;
  double vibrationGap = 0.1;  // between the light and the heavy sample

  void OnSound();
  void OnMusic();
  void OnVibration();
  void OnRank();
  void OnRate();
  void OnFacebook();
  void Refresh();

  void Bind(engine::FieldBinder& b) override;

 protected:
  void AfterOpening() override { Refresh(); }
};

}  // namespace Quarno::Popups
