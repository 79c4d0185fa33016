// One ball level of the merge board: its income, prices, shop state and looks (a "Balls" table row).
#pragma once

#include <cstdint>
#include <string>

namespace Quarno {

// A "Balls" row. Read-only after loading except the purchase counters, prices and shop state the board updates.
class BallItem {
 public:
  int oid = 0;
  std::string name;
  std::string desc;
  int level = 0;
  double outputGold = 0;
  float goldInterval = 0;  // seconds between two payouts
  double outPutGoldSecond = 0;
  int bonusBallLevel = 0;
  int unlockBuyGoldLevel = 0;
  double buyGold = 0;
  float addGold = 0;  // price factor per gold purchase
  int unlockBuyDiamondLevel = 0;
  int buyDiamond = 0;
  double sellGold = 0;
  int mergeExp = 0;
  uint64_t exp = 0;
  double realBuyGold = 0;
  int priceFactor = 1;
  double curBuyGold = 0;
  int curBuyDiamond = 0;
  int goldBuyCount = 0;
  int diamondBuyCount = 0;
  std::string pic;
  std::string ballModel;
  std::string model;
  std::string descPic;
  std::string skinPic;
  int eff = 0;
  int control = 0;
  int state = 0;  // shop state 0..4, set by the board
  float curGoldInterval = 0;

  // Restores the purchase counters from the save record; leaves realBuyGold as it is.
  void Init(int goldBuyCount, int diamondBuyCount);
  // One more gold purchase: the gold price grows by addGold.
  void AddGoldBuy();
  // One more diamond purchase: the diamond price grows by one.
  void AddDiamondBuy();

 private:
  double GoldPriceAfter(int purchases) const;
};

}  // namespace Quarno
