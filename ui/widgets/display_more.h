// DisplayMore: the board screen's slide-out side menu: check-in, settings, buy-gold, daily tasks, rate and
// leaderboard, with the red badges that say something is waiting. Rebuilt closed at every board screen show.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "framework/node.h"

namespace Quarno::Entities {
class Button;
}

namespace Quarno::Application {
class MergedController;
}

namespace Quarno::Application::Widgets {

class DisplayMore : public Node {
 public:
  struct Buttons {
    engine::Ref<Quarno::Entities::Button> btnShow, btnSignIn, btnSetting, btnBuyGold, btnHide;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE */
  engine::Ref<MergedController> controller;
  Buttons buttons;
  engine::Ref<Node> nodeRedMore, nodeRedSignin, nodeBuyGoldTip, nodeRedTask;
  engine::Vector3 openPosition{155, 0, 0};  // where the menu slides out to
  engine::Vector3 closedPosition{0, 0, 0};

  /* RUN-TIME */
  bool opened = false;
  bool hasBadge = false;

  void OnClickShow();
  void OnClickHide();
  void OnCheckIn();
  void OnSettingUp();
  void OnBuyGoldLayer();
  void OnDailyTask();
  void OnRate();
  void OnRank();
  void ShowBuyGoldButton(bool animate);
  // A task became claimable: its badge and the menu's.
  void ShowTaskBadge();

  void OnCreate() override;
  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  MergedController* Controller() const;
  engine::SubscriptionId taskDots_ = 0;
};

}  // namespace Quarno::Application::Widgets
