// Draws the three prizes of the gacha popup.
#pragma once

#include <vector>

#include "data/gacha_item.h"

namespace Quarno {

// The gacha prize service; it has no state.
class GachaBiz {
 public:
  void Init() {}
  // 50 or 100, 150 or 200, and 200 to 300 diamonds, in steps of 50, ranked ordinary, excellent, legendary.
  std::vector<GachaItem> CreatePrizes() const;
};

}  // namespace Quarno
