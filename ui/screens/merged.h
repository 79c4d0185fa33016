// Merged: the merge board's HUD. Play and endless buttons, the shop, skin, wheel and booster buttons, the
// hamster offer, the flying buff, the first-run guide's hands, the run level, the ball showcase, the quick-buy
// button and the side menu. The board (ParkingManager) calls its hints and guide steps through
// Board::BoardScreenView.
#pragma once

#include "board/board_links.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "ui/screens/merged_screen.h"

namespace Quarno::Entities {
class Button;
class Text;
}  // namespace Quarno::Entities

namespace Quarno::Application::Widgets {
class EndlessButton;
class MergedBuyItem;
class DisplayMore;
}  // namespace Quarno::Application::Widgets

namespace Quarno::Application::Screens {

class Merged : public MergedScreen, public Board::BoardScreenView {
 public:
  struct Buttons {
    engine::Ref<Quarno::Entities::Button> shop, speed, btnSkin, btnHamster, btnFlyBuff;
    engine::Ref<Widgets::EndlessButton> endless;
    engine::Ref<Quarno::Entities::Button> btnStarGame;
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Quarno::Entities::Text> level, unlockLv;
    void Bind(engine::FieldBinder& b);
  };
  // Placements the hints start from (board-screen coordinates).
  struct Layout {
    engine::Vector3 shopTip{87, 88, 0};  // the shop tip's place on the shop button
    float flyBuffNarrowY = -390;         // flying buff height on screens narrower than half their height
    float flyBuffWideY = -278;
    float flyBuffZ = -200;
    float flyBuffMargin = 100;           // how far outside the left edge it starts
    engine::Vector2 guidePoint{20, -30};  // where the guide hand points, from a button's position
    float guideZ = -200;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE */
  Buttons buttons;
  Texts texts;
  engine::Ref<Node> showItem;  // the ball showcase (Board::BallShowItem)
  engine::Ref<Widgets::MergedBuyItem> buyItem;
  engine::Ref<Widgets::DisplayMore> displayMore;
  engine::Ref<Node> nodeWheel, nodeWheelTip, nodeRedShop, nodeShopTip, nodeHand, nodeGuideHand;
  engine::Ref<Node> nodePark1, nodePark2, nodePark3, nodeRecycle, skinLight;
  Layout layout;

  /* RUN-TIME */
  float hamsterTimer = 0;  // seconds until the next hamster decision

  /* BUTTON HANDLERS */
  void OnPlay();
  void OnEndless();
  void OnShop();
  void OnSkin();
  void OnWheel();
  void OnBooster();
  void OnHamster();
  void OnFlyBuff();

  /* CALLED BY THE BOARD AND POPUPS (Board::BoardScreenView) */
  void ShowShopRedPoint() override;
  void ShowShopTip() override;
  void ShowSpin() override;
  void ShowFlyBuff() override;
  void ShowNodeHand() override;
  void HideNodeHand() override;
  void ShowGuideStep2() override;
  void ShowGuideStep3() override;
  void ShowGuideStep4() override;
  void NoticeRecycle() override;
  void ResetRecycle() override;
  void ShowBuyGoldButton(bool animate) override;
  void HideFlyBuff();
  void ShowHamster();
  void HideHamster();
  // A ticket was bought: the endless button's count.
  void OnTicketChange();

  // One frame of the hamster rule (Update calls it with the frame time).
  void StepHamster(float dt);
  bool HamsterShown() const;

  bool CustomShow() override;
  bool CustomHide() override;
  void OnShow() override;
  void OnDestroyed() override;
  void Update() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void PlayMergeDemo();
  void PointGuideHand(Node* target, bool loop);
};

}  // namespace Quarno::Application::Screens
