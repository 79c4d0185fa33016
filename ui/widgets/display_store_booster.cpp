/*
 * Fills one booster card's store row and buys the card for diamonds. OnUpdateData picks the icon
 * and texts from the card, then one of three looks: bought, next to buy, or still hidden. After a
 * purchase OnDiamond has the store update its whole booster list if it knows the store, and
 * otherwise redraws just this row.
 */
#include "ui/widgets/display_store_booster.h"

#include <string>

#include "app/saves.h"
#include "board/parking_manager.h"
#include "data/card_level_item.h"
#include "data/localization.h"
#include "data/text_format.h"
#include "engine/core/game_object.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "framework/button.h"
#include "framework/node_misc.h"
#include "framework/text.h"
#include "ui/screens/store.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayStoreBooster);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DisplayStoreBooster, OnDiamond);

namespace Quarno::Application::Widgets {

void DisplayStoreBooster::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  b.Field("txtName", txtName);
  b.Field("txtDesc", txtDesc);
  b.Field("txtBooster", txtBooster);
  b.Field("btnDiamond", btnDiamond);
  b.Field("txtDiamond", txtDiamond);
  b.Field("nodeUnopen", nodeUnopen);
  b.Field("txtUnopen", txtUnopen);
  b.Field("nodeCard", nodeCard);
  b.Field("spSpeed", spSpeed);
  b.Field("spMoney", spMoney);
  b.Field("spDiscount", spDiscount);
}

void DisplayStoreBooster::SetItem(CardLevelItem* item) {
  card = item;
  OnUpdateData();
}

void DisplayStoreBooster::OnUpdateData() {
  if (!card) return;
  if (Node* n = nodeCard.Get()) {
    // Type 0 takes the speed icon, 1 the money icon and any other type the discount icon. If that
    // sprite is not set, the image stays as it was.
    const auto& sprite = card->type == 0 ? spSpeed : card->type == 1 ? spMoney : spDiscount;
    if (auto* image = n->gameObject()->GetComponent<engine::Image>(); image && sprite) image->SetSprite(sprite.shared());
  }
  Localization* texts = Localization::GetInstance();
  // The card's oid counts from 0 while players see levels from 1, so oid 0 reads as level 1.
  const std::string level = std::to_string(card->oid + 1);
  const std::string num = std::to_string(card->num);
  // Picks between two pairs of texts; any type other than GAIN is worded as a discount.
  const bool gain = card->type == CardLevelItem::GAIN;
  // The card's English texts are built from these templates; each language has them translated.
  if (auto* t = txtName.Get())
    t->SetText(TextFormat(texts->Translate(gain ? "Gain card level {0}" : "Discount Card Level {0}"), {level}));
  // With num 20 a gain card reads "Balls gain rate increased 20%" in English.
  if (auto* t = txtDesc.Get())
    t->SetText(
        TextFormat(texts->Translate(gain ? "Balls gain rate increased {0}%" : "Balls price reduction {0}%"), {num}));
  if (auto* t = txtBooster.Get()) t->SetText(num + "%");
  auto show = [](Node* n, bool on) {
    if (n) on ? (void)n->Create(true) : n->Destroy(true);
  };
  if (card->bought) {
    show(nodeUnopen.Get(), true);
    if (auto* t = txtUnopen.Get()) t->SetText(std::to_string(card->price));
    show(btnDiamond.Get(), false);
  } else if (card->current) {
    show(btnDiamond.Get(), true);
    if (auto* t = txtDiamond.Get()) t->SetText(std::to_string(card->price));
    show(nodeUnopen.Get(), false);
  } else {
    show(nodeUnopen.Get(), true);
    if (auto* t = txtUnopen.Get()) t->SetText("???");
    show(btnDiamond.Get(), false);
  }
}

void DisplayStoreBooster::OnDiamond() {
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  if (!board || !card) return;
  // No result is checked here. The redraw below reads the card's flags again, so the row shows
  // whatever state the purchase left.
  board->BuyBooster(card);
  // Buying one level can change which card is current, so the other rows need refreshing as well;
  // without a store only this row can be redrawn.
  if (store) {
    store->UpdateBoosterLst();
  } else {
    OnUpdateData();
  }
}

}  // namespace Quarno::Application::Widgets
