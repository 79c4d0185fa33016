/*
 * Keeps the quick-buy button in line with the board's offered ball and the player's gold.
 * OnUpdateData works out price and picture for the current item, then UpdateLook picks the look
 * and locks or unlocks the button. UpdateLook also runs in Update, so a change in gold shows
 * without any call from outside. A tap buys, asks for a save and reads the offer again.
 */
#include "ui/widgets/merged_buy_item.h"

#include "app/merged_controller.h"
#include "app/saves.h"
#include "board/parking_manager.h"
#include "data/ball_item.h"
#include "engine/core/registry.h"
#include "framework/money_format.h"
#include "framework/node_misc.h"
#include "framework/node_size.h"
#include "framework/text.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::MergedBuyItem);

namespace Quarno::Application::Widgets {

void MergedBuyItem::Bind(engine::FieldBinder& b) {
  Button::Bind(b);
  b.Field("ball", ball);
  b.Field("nodeLack", nodeLack);
  b.Field("nodeNormal", nodeNormal);
  b.Field("txtCost", txtCost);
  b.Field("controller", controller);
  b.Field("ballSize", ballSize);
}

void MergedBuyItem::OnCreate() {
  Button::OnCreate();
  // With no board yet, item stays null and UpdateLook picks the ball up later.
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) item = board->curQaBall;
  OnUpdateData();
}

void MergedBuyItem::SetItem(BallItem* b) {
  item = b;
  OnUpdateData();
}

void MergedBuyItem::OnUpdateData() {
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  if (!item || !board) return;
  price = board->DiscountPrice(item->curBuyGold);
  if (auto* t = txtCost.Get()) t->SetText(MoneyFormat::Default(price));
  if (Node* picture = ball.Get()) {
    Node_Misc::SetSprite(picture, "Skin/" + item->skinPic);
    Node_Size::SetSize(picture, ballSize.x, ballSize.y);
  }
  // Forgetting the last look makes UpdateLook apply it again even if the affordability has not
  // changed.
  affordable_ = -1;
  UpdateLook();
}

void MergedBuyItem::UpdateLook() {
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  if (!board) return;
  // SetItem comes back here through OnUpdateData, but item is set by then, so the nesting ends
  // after one round.
  if (!item && board->curQaBall) {
    SetItem(board->curQaBall);
    return;
  }
  const int enough = board->CheckEnoughGold(price) ? 1 : 0;
  // Nodes and interactions are touched only when the answer flips, not on every frame.
  if (enough == affordable_) return;
  affordable_ = enough;
  if (enough) {
    if (Node* n = nodeLack.Get()) n->Destroy(true);
    if (Node* n = nodeNormal.Get()) n->Create(true);
  } else {
    if (Node* n = nodeLack.Get()) n->Create(true);
    if (Node* n = nodeNormal.Get()) n->Destroy(true);
  }
  SetInteractions(enough == 1);
}

void MergedBuyItem::Update() { UpdateLook(); }

void MergedBuyItem::OnPointerClick() {
  Button::OnPointerClick();
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  if (!board || !item) return;
  board->BuyDefaultNewBall(item->level);
  Saves::BoardSoon();  // the gold spent and the ball bought reach the save file soon
  // The buy may have changed the offered ball or its price, so both are read afresh.
  item = board->curQaBall;
  OnUpdateData();
}

}  // namespace Quarno::Application::Widgets
