// Wheel: the lucky wheel screen the board screen opens over itself. One free spin every 8 hours (granted when
// the screen shows, never more than one), then spins for a rewarded video, and spins for diamonds. The screen
// applies the prize of the sector DisplayWheel lands on.
#pragma once

#include "engine/core/object.h"
#include "ui/screens/merged_screen.h"
#include "ui/widgets/display_wheel_element.h"
#include "ui/widgets/paying_button.h"

namespace Quarno::Entities {
class Button;
class Text;
}  // namespace Quarno::Entities

namespace Quarno::Application::Widgets {
class DisplayWheel;
}

namespace Quarno::Application::Screens {

class Wheel : public MergedScreen {
 public:
  static constexpr int refillHours = 8;
  static constexpr double profit4hSeconds = 14400;
  static constexpr double profit24Seconds = 86400;
  static constexpr float speedSeconds = 150;
  static constexpr float goldSeconds = 60;
  static constexpr int diamondPrize = 200;

  struct Buttons {
    engine::Ref<Quarno::Entities::Button> close;
    engine::Ref<Quarno::Entities::Button> action1;  // the diamond spin
    engine::Ref<Quarno::Entities::Button> action2;  // the video spin
    engine::Ref<Quarno::Entities::Button> btnFree;  // the free spin
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Quarno::Entities::Text> title, txtFreeCount, txtTime;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE */
  Buttons buttons;
  Texts texts;
  engine::Ref<Node> background;  // the dimming backdrop
  engine::Ref<Node> rootNode;    // the panel
  engine::Ref<Widgets::DisplayWheel> wheel;
  int diamondPrice = 100;
  Widgets::Payment video;  // the video spin's placement and report name

  /* RUN-TIME */
  double pendingProfitSeconds = 0;  // seconds of production the gold prize in flight is worth

  void OnAction1();
  void OnAction2();
  void OnClose();
  int GetNextTime() const;
  void AddWheelGold();
  void OnWheelResult(Widgets::WheelRewardType type, int parameter);
  void LockButtons();
  void OnReset() {}
  // The free spin refill: one spin once the stored time has passed. True when it granted one.
  static bool RefillFreeSpin();
  bool Spinning() const;

  bool CustomShow() override;
  void OnShow() override;
  void OnHide() override;
  void Update() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void UpdateFreeCount();
  void UpdateTime();
  // Idle: close and the spin buttons as the free count allows.
  void ShowSpinButtons();
  void StartSpin();
  Widgets::PayingButton videoPay_;
  bool countedLayer_ = false;  // this screen raised the board's layer count
  int shownSeconds_ = -1;      // the countdown last written
};

}  // namespace Quarno::Application::Screens
