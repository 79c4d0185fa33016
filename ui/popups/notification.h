// Notification: the short toast that drops in from the top, rests one second and leaves by itself. One
// instance per kind of toast sits in the scene, each with its own text; ConNotifications shows them.
#pragma once

#include "framework/screen.h"

namespace Quarno::Popups {

class Notification : public Popup {
 public:
  static constexpr float kHiddenY = 100;   // above the top edge
  static constexpr float kShownY = -150;   // resting below the top edge
  static constexpr double kDropTime = 0.6;
  static constexpr double kRestTime = 1.0;
  static constexpr double kLeaveTime = 0.4;

  // Drops in, rests, then runs the show action and hides.
  bool CustomShow() override;
  // Leaves from where it is, then runs the hide action and goes.
  bool CustomHide() override;

 private:
  void ShowThenHide();
  void Gone();
};

}  // namespace Quarno::Popups
