/*
 * Shows a level's reward and credits it once. Show packs the level row into the board's arguments,
 * Store copies its values out, and AfterOpening lays out the nodes from them. OnGet and OnVideo
 * each start a payment, and a paid one ends in Credit with factor 1 or videoFactor.
 */
#include "ui/popups/upgrade_lv.h"

#include "app/saves.h"
#include "board/parking_manager.h"
#include "data/user_level_item.h"
#include "engine/core/registry.h"
#include "framework/money_format.h"
#include "framework/node_position.h"

namespace Quarno::Popups {

void UpgradeLv::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("btnGet", btnGet);
  b.Field("btnFree", btnFree);
}

void UpgradeLv::Texts::Bind(engine::FieldBinder& b) {
  b.Field("gold", gold);
  b.Field("diamond", diamond);
  b.Field("txtLv", txtLv);
}

void UpgradeLv::Bind(engine::FieldBinder& b) {
  BoardPayingPopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("nodeGold", nodeGold);
  b.Field("nodePlant", nodePlant);
  b.Field("nodeDiamond", nodeDiamond);
  b.Field("lastPlaceLevel", lastPlaceLevel);
  b.Field("rewardY", rewardY);
  b.Field("pairX", pairX);
  b.Field("take", take);
  b.Field("video", video);
  b.Field("videoFactor", videoFactor);
}

void UpgradeLv::Show(const UserLevelItem& item) {
  Board::BoardPopupArgs a;
  a.userLevel = &item;
  ShowFromBoard(a);
}

void UpgradeLv::Store(const Board::BoardPopupArgs& args, bool) {
  // The values are copied, so the row is not needed later. Without a row the previous values stay.
  if (!args.userLevel) return;
  level = args.userLevel->level;
  gold = args.userLevel->gold;
  diamond = args.userLevel->diamond;
}

void UpgradeLv::AfterOpening() {
  SetText(texts.txtLv.Get(), std::to_string(level));
  // With the default lastPlaceLevel, level 9 shows the place and level 10 the gold.
  const bool place = level <= lastPlaceLevel, diamonds = diamond >= 1;
  auto show = [](Node* n, bool on, double x, double y) {
    if (!n) return;
    if (!on) {
      n->Destroy(true);
      return;
    }
    n->Create(true);
    Node_Position::SetPosition(n, x, y);
  };
  // Left: the place or the gold; right: the diamonds; alone, the first sits in the middle.
  const double left = diamonds ? -pairX : 0;
  // With pairX at 180 and 2 diamonds the first reward sits at -180 and the diamonds at 180; with 0
  // diamonds the first sits at 0.
  show(nodePlant.Get(), place, left, rewardY);
  show(nodeGold.Get(), !place, left, rewardY);
  show(nodeDiamond.Get(), diamonds, pairX, rewardY);
  if (Node* video = buttons.btnFree.Get()) {
    // A place without diamonds gets no video button; gold or at least one diamond brings it back.
    if (!place || diamonds)
      video->Create(true);
    else
      video->Destroy(true);
  }
  SetText(texts.gold.Get(), "+ " + MoneyFormat::Default(gold));
  SetText(texts.diamond.Get(), "+ " + std::to_string(diamond));
}

void UpgradeLv::Credit(double factor) {
  // Settled first, so that a further click on either button is turned away by the Settled check.
  Settle();
  Board::ParkingManager* p = Parking();
  // The product is cut to a whole number: 3 diamonds at factor 2 give 6, at 1.5 they would give 4.
  // Gold keeps its fraction.
  if (p && diamond >= 0) p->AddDiamond(static_cast<int>(diamond * factor));
  if (p && gold >= 0) p->AddGold(gold * factor);
  Application::Saves::BoardSoon();
  OnClose();
}

void UpgradeLv::OnGet() {
  // Refuses clicks on a hidden popup, after the reward is credited, or while another payment is
  // running.
  if (!IsShown() || Settled() || Paying()) return;
  Pay(buttons.btnGet.Get(), take, [this](bool paid) {
    if (paid) Credit(1);
  });
}

void UpgradeLv::OnVideo() {
  if (!IsShown() || Settled() || Paying()) return;
  // Raised just for the video: the callback lowers it first, whether or not the video paid.
  if (Board::ParkingManager* p = Parking()) p->inUpdateBoxAd = true;
  Pay(buttons.btnFree.Get(), video, [this](bool earned) {
    if (Board::ParkingManager* p = Parking()) p->inUpdateBoxAd = false;
    if (earned) Credit(videoFactor);  // a failed video: the shake, and the popup stays open
  });
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::UpgradeLv);
ENGINE_REGISTER_METHOD(Quarno::Popups::UpgradeLv, OnGet);
ENGINE_REGISTER_METHOD(Quarno::Popups::UpgradeLv, OnVideo);

}  // namespace Quarno::Popups
