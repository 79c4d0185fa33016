// Sells gold for diamonds in five packs; the first can also be had once per board visit for a video.
#pragma once

#include <vector>

#include "data/board_host.h"
#include "data/diamond_shop_item.h"

namespace Quarno {

// The gold-pack service, made by the board at every board start.
class DiamondShopBiz {
 public:
  // Forgets the video pack, points the more panel at free gold from the buy-gold level on, builds the packs.
  void Init(BoardHost* parkingMgr);
  // Clears the free-gold notice and prices every pack from the board's income now.
  void Reset();
  // Every pack's gold = income per second x its seconds.
  void UpdateGold();
  // Pays a pack with diamonds when they suffice; otherwise nothing.
  void BuyItem(const DiamondShopItem& item);
  // The rewarded video of the first pack paid: its gold, once per board visit.
  void BuyVideoItem(const DiamondShopItem& item);

  BoardHost* parkingMgr = nullptr;
  std::vector<DiamondShopItem> itemList;
  bool videoUsed = false;
};

}  // namespace Quarno
