// Decides what the flying buff on the board gives and opens its popup.
#pragma once

#include "data/board_host.h"

namespace Quarno {

enum class FlyBuffType { None = 0, AddDiamond = 1, BoosterBuff = 2, GoldBuff = 3, AddGoldVideo = 4, AddGold = 5, BigBall = 6 };

// The flying-buff service, made by the board at every board start.
class FlyBuffBiz {
 public:
  static constexpr int diamondPickup = 100;

  void Init(BoardHost* parkingMgr);
  // Draws r in 0..100: below 5 BigBall, below 20 AddDiamond, above 79 AddGold, else AddGoldVideo.
  void PickRandomBuff();
  // The draw's result for a given r (0..100).
  static FlyBuffType BuffFor(int r);
  // Remembers the buff and shows its popup.
  void SetState(FlyBuffType type);
  // The gold-buff button was tapped.
  void OfferGoldBuff();
  // A gold buff was used: the next one comes 180 s later.
  void PostponeNextBuff();

  BoardHost* parkingMgr = nullptr;
  FlyBuffType curType = FlyBuffType::None;
  FlyBuffType lastState = FlyBuffType::None;
  int nextShowTime = 0;

 private:
  void ShowPopup(FlyBuffType type);
};

}  // namespace Quarno
