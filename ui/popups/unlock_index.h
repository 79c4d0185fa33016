// UnlockIndex: the reveal of a ball the player has just been given (after a won run when a new-game ball is
// due). Its continuation runs when the player closes it.
#pragma once

#include <functional>

#include "app/environment.h"
#include "ui/popups/ball_model.h"
#include "ui/popups/merged_popup.h"

namespace engine {
class AudioSource;
}

namespace Quarno {
class BallItem;
}

namespace Quarno::Popups {

class UnlockIndex : public MergedPopup, public Application::BallUnlockHooks {
 public:
  /* SCENE-SET */
  struct Audio {
    engine::Ref<engine::AudioSource> action;  // played at every request
    void Bind(engine::FieldBinder& b);
  } audio;
  BallModel model;  // the revealed ball in 3D, turning once the reveal has shown it

  /* STATE */
  const BallItem* item = nullptr;

  // Shows `ball`; `continuation` runs when the popup has closed.
  void Show(const BallItem& ball, Action continuation);
  // The run's entry: ball row `ballIndex` (level - 1) of the table.
  void ShowBall(int ballIndex, std::function<void()> closed) override;

  void Bind(engine::FieldBinder& b) override;

 protected:
  void RevealContent() override;
  void OnElementShown() override;
  void CleanUp() override;
};

}  // namespace Quarno::Popups
