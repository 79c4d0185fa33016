// UpgradeLv: the reward of a new player level: its diamonds and gold, doubled by a rewarded video. Levels that
// open a parking place show that place instead of the gold. The reward nodes' placements are prefab values.
#pragma once

#include "ui/popups/board_paying_popup.h"

namespace Quarno {
class UserLevelItem;
}

namespace Quarno::Popups {

class UpgradeLv : public BoardPayingPopup {
 public:
  /* SCENE-SET */
  struct Buttons {
    engine::Ref<Entities::Button> btnGet, btnFree;
    void Bind(engine::FieldBinder& b);
  } buttons;
  struct Texts {
    engine::Ref<Node> gold, diamond, txtLv;
    void Bind(engine::FieldBinder& b);
  } texts;
  engine::Ref<Node> nodeGold, nodePlant, nodeDiamond;
  int lastPlaceLevel = 9;          // levels up to this one open a place
  double rewardY = -30;            // the reward row's y
  double pairX = 180;              // two rewards sit at -pairX and +pairX
  Payment take{Payment::Kind::FREE, 0, "", ""};
  Payment video{Payment::Kind::VIDEO, 0, "", ""};
  double videoFactor = 2;

  /* STATE */
  int level = 0;
  double gold = 0;
  int diamond = 0;

  void Show(const UserLevelItem& item);
  void OnGet();
  void OnVideo();

  void Bind(engine::FieldBinder& b) override;

 protected:
  void Store(const Board::BoardPopupArgs& args, bool open) override;
  void AfterOpening() override;

 private:
  void Credit(double factor);
};

}  // namespace Quarno::Popups
