// CurrencyMission: pays the completed run mission at the end of a run. The mission panel drops in, the diamond
// pops with light rays, the icons burst and the reward is credited; the mission advances and both are saved in
// that same moment, so a kill before the close neither loses the reward nor offers it again. Closing requests
// FINISH.
#pragma once

#include "ui/popups/reward_stage.h"
#include "ui/popups/slope_popup.h"

namespace Quarno::Popups {

class CurrencyMission : public SlopePopup {
 public:
  struct Buttons {
    engine::Ref<Entities::Button> close;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE-SET (the icon, backdrop, decorations and sound are the stage's) */
  Buttons buttons;
  engine::Ref<Entities::Text> text;  // the reward, in its "^1" placeholder
  engine::Ref<Node> mission;         // the mission panel
  RewardStage stage;

  /* STATE */
  int reward = 0;         // read from the current mission at the opening
  bool credited = false;  // this opening's reward is paid and the mission advanced

  // Bound to the close button: hides, then FINISH.
  void OnClose() override;
  // 1.4 s in: the icon and the decorations.
  void ShowReward();
  // 1.9 s in: the burst, the credit, the next mission, the saves and the sound.
  void BurstReward();
  // 2.4 s in: the close button fades in and then takes taps.
  void ShowCloseButton();

  bool CustomShow() override;
  bool CustomHide() override;
  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Popups
