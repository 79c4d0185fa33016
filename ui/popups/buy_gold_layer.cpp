/*
 * Before the popup dims the screen, refreshes the board's gold packs and pairs them with the
 * prefab rows by index.
 */
#include "ui/popups/buy_gold_layer.h"

#include "board/display_buy_gold_item.h"
#include "board/parking_manager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace Quarno::Popups {

void BuyGoldLayer::Bind(engine::FieldBinder& b) {
  BoardPayingPopup::Bind(b);
  b.Field("items", items);
}

void BuyGoldLayer::BeforeDim() {
  Board::ParkingManager* p = Parking();
  if (!p || !p->diamondShopBiz) return;
  // Reset comes before the list is read, so the rows receive the refreshed packs.
  p->diamondShopBiz->Reset();
  const auto& packs = p->diamondShopBiz->itemList;
  if (packs.size() < items.size()) engine::Log::Warning("gold shop: fewer packs than shop rows");
  // With three rows and two packs the third row is hidden; packs beyond the last row are not
  // shown.
  for (size_t i = 0; i < items.size(); ++i) {
    Board::DisplayBuyGoldItem* row = items[i].Get();
    if (!row) continue;
    if (i < packs.size()) {
      row->Create(true);
      row->SetItem(packs[i]);
    } else {
      row->Destroy(true);
    }
  }
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::BuyGoldLayer);

}  // namespace Quarno::Popups
