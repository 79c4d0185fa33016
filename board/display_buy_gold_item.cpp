/*
 * Shows one gold pack and runs its two ways of buying: OnDiamond for diamonds, OnVideo and then
 * OnVideoResult for a rewarded video. SetItem has to run first, because both purchases hand the
 * stored item to the board's diamondShopBiz. A purchase that goes through plays the gold burst and
 * books the pack; an unpaid video or too few diamonds shakes the button concerned. Without a board
 * or its shop, neither path buys anything.
 */
#include "board/display_buy_gold_item.h"

#include "app/controller.h"
#include "app/merged_controller.h"
#include "board/board_util.h"
#include "board/parking_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "framework/money_format.h"
#include "services/ads_manager.h"
#include "services/um_constants.h"
#include "ui/widgets/paying_button.h"

ENGINE_REGISTER_COMPONENT(Quarno::Board::DisplayBuyGoldItem);
ENGINE_REGISTER_METHOD(Quarno::Board::DisplayBuyGoldItem, OnDiamond);
ENGINE_REGISTER_METHOD(Quarno::Board::DisplayBuyGoldItem, OnVideo);

namespace Quarno::Board {

void DisplayBuyGoldItem::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  b.Field("txtOutput", txtOutput);
  b.Field("txtPrice", txtPrice);
  b.Field("btnBuy", btnBuy);
  b.Field("btnFree", btnFree);
}

void DisplayBuyGoldItem::SetItem(const DiamondShopItem& pack) {
  item = pack;
  if (engine::Text* t = txtPrice.Get()) t->text = std::to_string(pack.price);
  if (engine::Text* t = txtOutput.Get()) t->text = MoneyFormat::Default(pack.goldNum);
  // Only the addToTimeX8m pack switches between the two buttons; any other pack leaves them as
  // they stand.
  if (pack.rewardType != DiamondShopItemType::addToTimeX8m) return;
  ParkingManager* board = ParkingManager::Instance();
  // With no board or shop to ask, the video counts as unused and the free button is the one
  // created.
  const bool used = board && board->diamondShopBiz && board->diamondShopBiz->videoUsed;
  // The comma expression makes both arms of the conditional yield the node, whatever Destroy
  // returns.
  if (Node* buy = btnBuy.Get()) used ? buy->Create(true) : (buy->Destroy(true), buy);
  if (Node* free = btnFree.Get()) used ? (free->Destroy(true), free) : free->Create(true);
}

void DisplayBuyGoldItem::Burst() {
  Application::MergedController* c = controller.Get();
  if (!c) c = Application::MergedController::Current();
  if (!c) return;
  if (auto* bar = dynamic_cast<Application::MergedCurrencyView*>(c->displayCurrency.Get())) {
    const engine::Vector3 p = gameObject()->transform()->position();
    bar->ShowAddGoldBuff(this, p.x, p.y, p.z, nullptr);
  }
}

void DisplayBuyGoldItem::OnVideo() {
  Node* free = btnFree.Get();
  if (!free || !free->states.create) return;
  Application::Controller* app = Application::Controller::Instance();
  Services::AdsManager* ads = app ? app->adsManager.Get() : nullptr;
  if (!ads) {
    OnVideoResult(false);
    return;
  }
  // The video may end after this item is gone, so the callback holds a Ref and drops the result
  // when it no longer resolves.
  engine::Ref<DisplayBuyGoldItem> self(this);
  ads->ShowRewardedVideo("displayBuyGold", [self](bool paid) {
    if (DisplayBuyGoldItem* me = self.Get()) me->OnVideoResult(paid);
  });
}

void DisplayBuyGoldItem::OnVideoResult(bool paid) {
  Node* free = btnFree.Get();
  if (!paid) {
    if (free) Application::Widgets::PayingButton::Shake(free);
    return;
  }
  ParkingManager* board = ParkingManager::Instance();
  if (!board || !board->diamondShopBiz) return;
  Burst();
  board->diamondShopBiz->BuyVideoItem(item);
  if (Application::Controller* app = Application::Controller::Instance(); app && app->adsManager)
    app->adsManager->AfEvent(Services::UMConstants::umVideo, "buyGoldItem");
  // Leaves the buttons as SetItem would set them for a used video.
  if (free) free->Destroy(true);
  if (Node* buy = btnBuy.Get()) buy->Create(true);
}

void DisplayBuyGoldItem::OnDiamond() {
  ParkingManager* board = ParkingManager::Instance();
  if (!board || !board->diamondShopBiz) return;
  // A balance equal to the price is enough: 50 diamonds buy a pack priced at 50.
  if (board->CheckEnoughDiamond(item.price)) {
    Burst();
    board->diamondShopBiz->BuyItem(item);
  } else if (Node* buy = btnBuy.Get()) {
    Application::Widgets::PayingButton::Shake(buy);
  }
}

}  // namespace Quarno::Board
