#include "data/diamond_shop_biz.h"

#include "data/game_config.h"
#include "engine/core/log.h"

namespace Quarno {

void DiamondShopBiz::Init(BoardHost* board) {
  videoUsed = false;
  parkingMgr = board;
  if (parkingMgr && parkingMgr->PlayerLevel() >= GameConfig::buyGoldUnlockLevel) parkingMgr->SetNotifyFreeGold(true);
  struct Pack {
    const char* oid;
    DiamondShopItemType type;
    int price;
    int seconds;
  };
  // The packs' names are older than their contents: the first gives 30 minutes of income, the second an hour.
  static constexpr Pack kPacks[] = {
      {"addToTimeX8m", DiamondShopItemType::addToTimeX8m, 200, 1800},
      {"addToTimeX30m", DiamondShopItemType::addToTimeX30m, 300, 3600},
      {"addToTimeX4h", DiamondShopItemType::addToTimeX4h, 600, 14400},
      {"addToTimeX24h", DiamondShopItemType::addToTimeX24h, 1200, 86400},
      {"addToTimeX168h", DiamondShopItemType::addToTimeX168h, 2400, 604800},
  };
  itemList.clear();
  for (const Pack& p : kPacks) {
    DiamondShopItem item;
    item.oid = p.oid;
    item.rewardType = p.type;
    item.price = p.price;
    item.seconds = p.seconds;
    item.goldNum = 0;
    itemList.push_back(item);
  }
}

void DiamondShopBiz::Reset() {
  if (parkingMgr) parkingMgr->SetNotifyFreeGold(false);
  UpdateGold();
}

void DiamondShopBiz::UpdateGold() {
  const double perSecond = parkingMgr ? parkingMgr->ProfitPerSecond() : 0.0;
  for (DiamondShopItem& item : itemList) item.goldNum = perSecond * item.seconds;
}

void DiamondShopBiz::BuyItem(const DiamondShopItem& item) {
  if (!parkingMgr || !parkingMgr->CheckEnoughDiamond(item.price)) return;
  parkingMgr->SubDiamond(item.price);
  parkingMgr->AddGold(item.goldNum);
  parkingMgr->Save();
}

void DiamondShopBiz::BuyVideoItem(const DiamondShopItem& item) {
  if (item.rewardType != DiamondShopItemType::addToTimeX8m) {
    engine::Log::Error("--DiamondShopBiz--BuyVideoItem--error itemType not addToTimeX8m");
    return;
  }
  if (parkingMgr) parkingMgr->AddGold(item.goldNum);
  videoUsed = true;
}

}  // namespace Quarno
