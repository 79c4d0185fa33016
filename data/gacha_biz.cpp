#include "data/gacha_biz.h"

#include "framework/math.h"

namespace Quarno {

std::vector<GachaItem> GachaBiz::CreatePrizes() const {
  std::vector<GachaItem> prizes;
  prizes.reserve(3);
  prizes.emplace_back(GachaItemType::CURRENCY, 0, 50 * Math::Random(1, 2), 0);
  prizes.emplace_back(GachaItemType::CURRENCY, 0, 50 * Math::Random(3, 4), 1);
  prizes.emplace_back(GachaItemType::CURRENCY, 0, 50 * Math::Random(4, 6), 2);
  return prizes;
}

}  // namespace Quarno
