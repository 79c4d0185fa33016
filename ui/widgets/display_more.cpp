/*
 * Slides a menu between a closed and an open position and opens board popups from its buttons.
 * OnCreate starts closed and rebuilds the badges from the game record and the ParkingManager;
 * hasBadge collects whether one was shown and so decides on the summary badge, nodeRedMore. Later,
 * the controller's taskRedDots event can light the task badge through ShowTaskBadge. The handlers
 * that open a popup find it through Controller() and clear the badges tied to it.
 */
#include "ui/widgets/display_more.h"

#include "app/controller.h"
#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "data/diamond_shop_biz.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/node_position.h"
#include "framework/tweener_families.h"
#include "services/ads_manager.h"
#include "ui/widgets/board_popups.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayMore);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayMore, OnClickShow);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayMore, OnClickHide);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayMore, OnCheckIn);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayMore, OnSettingUp);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayMore, OnBuyGoldLayer);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayMore, OnDailyTask);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayMore, OnRate);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayMore, OnRank);

namespace Quarno::Application::Widgets {

namespace {
// Make and Drop skip an empty reference, so a badge or button missing from the scene needs no
// check at the call.
template <class T>
void Make(const engine::Ref<T>& n) {
  if (T* node = n.Get()) node->Create(true);
}
template <class T>
void Drop(const engine::Ref<T>& n) {
  if (T* node = n.Get()) node->Destroy(true);
}
}  // namespace

void DisplayMore::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("btnShow", btnShow);
  b.Field("btnSignIn", btnSignIn);
  b.Field("btnSetting", btnSetting);
  b.Field("btnBuyGold", btnBuyGold);
  b.Field("btnHide", btnHide);
}

void DisplayMore::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("controller", controller);
  b.Field("buttons", buttons);
  b.Field("nodeRedMore", nodeRedMore);
  b.Field("nodeRedSignin", nodeRedSignin);
  b.Field("nodeBuyGoldTip", nodeBuyGoldTip);
  b.Field("nodeRedTask", nodeRedTask);
  b.Field("openPosition", openPosition);
  b.Field("closedPosition", closedPosition);
}

MergedController* DisplayMore::Controller() const { return BoardPopups::Controller(controller.Get()); }

void DisplayMore::OnCreate() {
  Node::OnCreate();
  opened = false;
  hasBadge = false;
  // A slide still running from before would carry the menu away from the closed position set next,
  // so it is stopped first.
  StopTweens(false);
  Node_Position::SetPosition(this, closedPosition);
  Application::Controller* app = Application::Controller::Instance();
  const GameDataModel* record = app && app->dao ? &app->dao->dataModel : nullptr;
  Board::ParkingManager* board = Board::ParkingManager::Instance();

  // A missing record is treated like a level that is too low. A player exactly at
  // buyGoldUnlockLevel gets the button.
  if (!record || record->playerLevel < GameConfig::buyGoldUnlockLevel) {
    Drop(buttons.btnBuyGold);
  } else {
    // This may set hasBadge, so it has to stay after the reset above and before the test that
    // shows nodeRedMore.
    ShowBuyGoldButton(false);
  }
  // Without a board the sign-in badge is shown, while the task badge below stays hidden.
  if (board && board->HasTodyCheckIn()) {
    Drop(nodeRedSignin);
  } else {
    Make(nodeRedSignin);
    hasBadge = true;
  }
  if (board && board->notifyTask) {
    Make(nodeRedTask);
    hasBadge = true;
  } else {
    Drop(nodeRedTask);
  }
  if (hasBadge) {
    Make(nodeRedMore);
  } else {
    Drop(nodeRedMore);
  }
  Drop(buttons.btnHide);
  // taskDots_ keeps its id when the menu is hidden, so creating it again adds no second handler.
  // The handler looks the menu up through a Ref and ignores events while it is not created.
  if (app && !taskDots_) {
    engine::Ref<DisplayMore> self(this);
    taskDots_ = app->taskRedDots.Subscribe(this, [self] {
      if (auto* s = self.Get(); s && s->states.create) s->ShowTaskBadge();
    });
  }
}

void DisplayMore::OnDestroyed() {
  Node::OnDestroyed();
  Drop(nodeRedSignin);
  Drop(nodeRedMore);
  Drop(buttons.btnHide);
  Drop(buttons.btnBuyGold);
}

// The argument is ignored. The tip shows until videoUsed is set, and also when the board or its
// shop data is missing; it counts as a badge for the summary.
void DisplayMore::ShowBuyGoldButton(bool) {
  Make(buttons.btnBuyGold);
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  if (board && board->diamondShopBiz && board->diamondShopBiz->videoUsed) {
    Drop(nodeBuyGoldTip);
  } else {
    Make(nodeBuyGoldTip);
    hasBadge = true;
  }
}

void DisplayMore::ShowTaskBadge() {
  Make(nodeRedTask);
  Make(nodeRedMore);
  hasBadge = true;
}

// The same button closes an open menu. The flag changes when the slide starts, not when it ends,
// so a press in mid-slide turns the menu round from where it is.
void DisplayMore::OnClickShow() {
  if (opened) {
    OnClickHide();
    return;
  }
  opened = true;
  Make(buttons.btnHide);
  // The previous slide is dropped first, so that two moves do not pull the menu towards different
  // positions.
  StopTweens(false);
  Sequence({Tweener_Move::Move(this, 0.5, openPosition.x, openPosition.y, openPosition.z)});
}

void DisplayMore::OnClickHide() {
  opened = false;
  StopTweens(false);
  engine::Ref<DisplayMore> self(this);
  Sequence({Tweener_Move::Move(this, 0.5, closedPosition.x, closedPosition.y, closedPosition.z),
            Tweener_Misc::Finish(this, [self] {
              // The hide button goes only after the slide, and only if the menu has not been
              // opened again by then. The Ref covers a menu that no longer exists.
              if (auto* s = self.Get(); s && !s->opened) Drop(s->buttons.btnHide);
            })});
}

// The badges are cleared even when no controller is found and no popup opens.
void DisplayMore::OnCheckIn() {
  if (MergedController* c = Controller()) BoardPopups::Show(c->popups.promotionLayer.Get());
  Drop(nodeRedSignin);
  Drop(nodeRedMore);
}

void DisplayMore::OnDailyTask() {
  Drop(nodeRedTask);
  Drop(nodeRedMore);
  if (MergedController* c = Controller()) BoardPopups::Show(c->popups.dailyTask.Get());
}

void DisplayMore::OnSettingUp() {
  if (MergedController* c = Controller()) BoardPopups::Show(c->popups.settingUp.Get());
}

void DisplayMore::OnBuyGoldLayer() {
  // The tip is dropped for now only: the next OnCreate shows it again for an unlocked player
  // unless videoUsed is set.
  Drop(nodeBuyGoldTip);
  Drop(nodeRedMore);
  if (MergedController* c = Controller()) BoardPopups::Show(c->popups.buyGoldLayer.Get());
}

// Without an AdsManager the press does nothing, and the same holds for OnRank.
void DisplayMore::OnRate() {
  if (auto* ads = Services::AdsManager::Ins()) ads->Rate();
}

void DisplayMore::OnRank() {
  if (auto* ads = Services::AdsManager::Ins()) ads->ShowLeaderboard();
}

}  // namespace Quarno::Application::Widgets
