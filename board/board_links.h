// What the merge board asks of the screens, popups and widgets that hang on the board scene. The board reaches
// them through references to the framework base types bound in the scene (the scene controller's `screens` and
// `popups`, the quick-buy button, the floating gold labels); a component that implements one of these
// interfaces gets the call with its arguments, one that does not is shown plainly (or left alone).
#pragma once

namespace Quarno {
class BallItem;
class UserLevelItem;
}  // namespace Quarno

namespace Quarno::Board {

class ParkingPlace;

// The arguments a board popup is opened with. Each popup reads the ones it needs:
//   offline      gold (the award)                      upgradeLv        userLevel
//   newBallUpgrade  ball (asked for), offer (ad ball)  newBallLevel     ball, flag (from a merge)
//   getNewBallLevel place, ball, offer                 openBox          place
//   getBigBall   ball                                  getDiamondLayer  count (diamonds)
//   getGoldLayer, getGoldVideoLayer gold               upgradeAllBall, boosterLayer, goldBuffLayer: none
struct BoardPopupArgs {
  BallItem* ball = nullptr;
  BallItem* offer = nullptr;
  ParkingPlace* place = nullptr;
  const UserLevelItem* userLevel = nullptr;
  double gold = 0;
  int count = 0;
  bool flag = false;
};

// A board popup that takes arguments from the board (implemented by the board popups).
class BoardPopupView {
 public:
  virtual ~BoardPopupView() = default;
  // Stores the arguments it needs and shows the popup.
  virtual void ShowFromBoard(const BoardPopupArgs& args) = 0;
};

// The board screen's hints and guide steps (implemented by the board screen; every hook defaults to nothing).
class BoardScreenView {
 public:
  virtual ~BoardScreenView() = default;
  virtual void ShowGuideStep2() {}
  virtual void ShowGuideStep3() {}
  virtual void ShowGuideStep4() {}
  virtual void ShowNodeHand() {}
  virtual void HideNodeHand() {}
  virtual void ShowShopRedPoint() {}
  virtual void ShowShopTip() {}
  virtual void ShowSpin() {}
  virtual void ShowFlyBuff() {}
  // A ball is picked up / put down: the recycle bin's hint.
  virtual void NoticeRecycle() {}
  virtual void ResetRecycle() {}
  // The more panel's buy-gold button.
  virtual void ShowBuyGoldButton(bool animate) {}
};

// The quick-buy button (implemented by MergedBuyItem).
class BuyItemView {
 public:
  virtual ~BuyItemView() = default;
  virtual void SetItem(BallItem* item) = 0;
};

// A floating gold label (implemented by DisplayFlyGold). A label template without it gets its first UI text
// set to "+<gold>".
class FlyGoldView {
 public:
  virtual ~FlyGoldView() = default;
  virtual void SetGold(double gold) = 0;
};

}  // namespace Quarno::Board
