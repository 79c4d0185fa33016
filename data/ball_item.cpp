#include "data/ball_item.h"

#include "framework/math.h"

namespace Quarno {

double BallItem::GoldPriceAfter(int purchases) const {
  return buyGold * Math::Pow(static_cast<double>(addGold), static_cast<double>(purchases));
}

void BallItem::Init(int goldBuys, int diamondBuys) {
  goldBuyCount = goldBuys;
  diamondBuyCount = diamondBuys;
  curBuyGold = GoldPriceAfter(goldBuyCount);
  curBuyDiamond = buyDiamond + diamondBuyCount;
}

void BallItem::AddGoldBuy() {
  goldBuyCount += 1;
  curBuyGold = GoldPriceAfter(goldBuyCount);
  realBuyGold = curBuyGold * priceFactor;
}

void BallItem::AddDiamondBuy() {
  diamondBuyCount += 1;
  curBuyDiamond = buyDiamond + diamondBuyCount;
}

}  // namespace Quarno
