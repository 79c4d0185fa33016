// One gold pack sold for diamonds.
#pragma once

#include <string>

namespace Quarno {

enum class DiamondShopItemType { addToTimeX8m = 0, addToTimeX30m = 1, addToTimeX4h = 2, addToTimeX24h = 3, addToTimeX168h = 4 };

// A gold pack: `goldNum` gold (a number of seconds of the board's income) for `price` diamonds.
class DiamondShopItem {
 public:
  int price = 0;
  std::string oid;
  DiamondShopItemType rewardType = DiamondShopItemType::addToTimeX8m;
  double goldNum = 0;
  int seconds = 0;  // seconds of income the pack is worth
};

}  // namespace Quarno
