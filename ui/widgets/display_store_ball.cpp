/*
 * Shows one ball level's store row and handles buying it. OnUpdateData maps the ball's shop state
 * to the locked node or one of the three buy buttons, with its price. Each buy handler first makes
 * sure the board has an empty place, then lets the board do the purchase, asks for a save and
 * redraws the row. The video purchase does this later, in a callback, once the video has been
 * earned.
 */
#include "ui/widgets/display_store_ball.h"

#include <string>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "app/saves.h"
#include "board/parking_manager.h"
#include "data/ball_item.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "data/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/money_format.h"
#include "framework/node_color.h"
#include "framework/node_misc.h"
#include "framework/node_size.h"
#include "framework/text.h"
#include "ui/widgets/board_popups.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayStoreBall);
// The three tap handlers are registered by name, so a rename here must be matched wherever the
// name is used.
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayStoreBall, OnGold);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayStoreBall, OnDiamond);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayStoreBall, OnFree);

namespace Quarno::Application::Widgets {

namespace {
template <class T>
void Show(const engine::Ref<T>& n, bool shown) {
  // The cast to void gives both branches of the conditional the same type.
  if (T* node = n.Get()) shown ? (void)node->Create(true) : node->Destroy(true);
}
}  // namespace

void DisplayStoreBall::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  b.Field("txtLv", txtLv);
  b.Field("txtName", txtName);
  b.Field("btnGold", btnGold);
  b.Field("txtBuyGold", txtBuyGold);
  b.Field("btnFree", btnFree);
  b.Field("btnDiamond", btnDiamond);
  b.Field("txtDiamond", txtDiamond);
  b.Field("nodeUnopen", nodeUnopen);
  b.Field("imgBall", imgBall);
  b.Field("nodeDiscount", nodeDiscount);
  b.Field("txtDiscount", txtDiscount);
  b.Field("ballSize", ballSize);
  b.Field("video", video);
}

void DisplayStoreBall::SetItem(BallItem* item) {
  ball = item;
  OnUpdateData();
}

void DisplayStoreBall::OnUpdateData() {
  if (!ball) return;
  if (auto* t = txtLv.Get()) t->SetText(std::to_string(ball->level));
  if (Node* img = imgBall.Get()) {
    Node_Misc::SetSprite(img, "Skin/" + ball->skinPic);
    Node_Size::SetSize(img, ballSize.x, ballSize.y);
    // Tinting the sprite black leaves only its outline. The white branch is needed too, because
    // the same row is redrawn after the ball's state has changed.
    if (ball->state == UNDISCOVERED) {
      Node_Color::SetColor(img, 0, 0, 0, 1);
    } else {
      Node_Color::SetColor(img, 1, 1, 1, 1);
    }
  }
  if (auto* t = txtName.Get())
    t->SetText(ball->state == UNDISCOVERED ? std::string("???") : Localization::GetInstance()->Translate(ball->name));
  // The ball has one state at a time, so out of the locked node and the three buttons at most one
  // is shown.
  const bool locked = ball->state == UNDISCOVERED || ball->state == SEEN;
  Show(nodeUnopen, locked);
  Show(btnDiamond, ball->state == DIAMONDS);
  Show(btnFree, ball->state == VIDEO);
  Show(btnGold, ball->state == GOLD);
  if (ball->state == DIAMONDS)
    if (auto* t = txtDiamond.Get()) t->SetText(std::to_string(ball->curBuyDiamond));
  bool discount = false;
  if (ball->state == GOLD) {
    Board::ParkingManager* board = Board::ParkingManager::Instance();
    // Without a board the undiscounted price is shown.
    const double price = board ? board->DiscountPrice(ball->curBuyGold) : ball->curBuyGold;
    if (auto* t = txtBuyGold.Get()) t->SetText(MoneyFormat::Default(price));
    Controller* app = Controller::Instance();
    // The discount level counts from 1 and 0 means none. Level 3 reads cards[2]; a level beyond
    // the list shows no discount tag.
    const int lv = app && app->dao ? app->dao->dataModel.discountLv : 0;
    const auto& cards = GameConfig::GetInstance()->discountCardList;
    if (lv >= 1 && lv <= static_cast<int>(cards.size())) {
      discount = true;
      if (auto* t = txtDiscount.Get()) t->SetText(std::to_string(cards[lv - 1].num) + "%");
    }
  }
  // Runs for every state, so a tag left from an earlier GOLD display is hidden again.
  Show(nodeDiscount, discount);
}

bool DisplayStoreBall::HasRoom() {
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  // True also means that the board exists, which is why OnGold and OnDiamond use Instance()
  // without a null test after calling this.
  if (board && board->GetEmptyPlace()) return true;
  BoardPopups::Toast(controller.Get(), Board::NOEMPTYPLACE);
  return false;
}

void DisplayStoreBall::OnGold() {
  if (!ball || !HasRoom()) return;
  Board::ParkingManager::Instance()->BuyNewBall(ball->level);
  // The purchase (gold, the ball, the raised price) is written soon.
  Saves::BoardSoon();
  // The purchase may have changed the price or the state, so the row is read from the ball again.
  OnUpdateData();
}

void DisplayStoreBall::OnDiamond() {
  if (!ball || !HasRoom()) return;
  Board::ParkingManager::Instance()->BuyNewBallUseDiamond(ball->level);
  Saves::BoardSoon();
  OnUpdateData();
}

void DisplayStoreBall::OnFree() {
  // The busy test comes before HasRoom, so a tap during a running video payment does nothing and
  // does not raise the toast either.
  if (!ball || videoPay_.busy() || !HasRoom()) return;
  videoPay_.button = btnFree;
  // Works on a copy, so the values bound from the scene stay as they are. The kind is forced to
  // VIDEO, while the placement and report names are filled in only when the scene left them empty.
  Payment pay = video;
  pay.kind = Payment::Kind::VIDEO;
  if (pay.placement.empty()) pay.placement = "buyBall";
  if (pay.report.empty()) pay.report = "buyShopBall";
  // The row may be gone by the time the video ends. The callback therefore holds a Ref, tested
  // before the redraw, and its own copy of the level, so the purchase and the save do not need the
  // row.
  engine::Ref<DisplayStoreBall> self(this);
  const int level = ball->level;
  videoPay_.Pay(pay, [self, level](bool earned) {
    if (!earned) return;
    if (Board::ParkingManager* board = Board::ParkingManager::Instance()) board->BuyNewBallByAd(level);
    Saves::BoardSoon();
    if (auto* s = self.Get()) s->OnUpdateData();
  });
}

}  // namespace Quarno::Application::Widgets
