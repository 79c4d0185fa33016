#include "data/fly_buff_biz.h"

#include "framework/math.h"
#include "framework/times.h"

namespace Quarno {

void FlyBuffBiz::Init(BoardHost* board) {
  parkingMgr = board;
  curType = lastState = FlyBuffType::None;
  nextShowTime = Times::Now();
}

FlyBuffType FlyBuffBiz::BuffFor(int r) {
  if (r < 5) return FlyBuffType::BigBall;
  if (r < 20) return FlyBuffType::AddDiamond;
  if (r > 79) return FlyBuffType::AddGold;
  return FlyBuffType::AddGoldVideo;
}

void FlyBuffBiz::PickRandomBuff() { SetState(BuffFor(Math::Random(0, 100))); }

void FlyBuffBiz::SetState(FlyBuffType type) {
  lastState = curType;
  curType = type;
  ShowPopup(type);
}

void FlyBuffBiz::OfferGoldBuff() {
  lastState = curType;
  curType = FlyBuffType::GoldBuff;
  if (parkingMgr) parkingMgr->ShowGoldBuffLayer();
}

void FlyBuffBiz::PostponeNextBuff() { nextShowTime += 180; }

void FlyBuffBiz::ShowPopup(FlyBuffType type) {
  if (!parkingMgr) return;
  switch (type) {
    case FlyBuffType::AddDiamond: parkingMgr->ShowDiamondPickup(diamondPickup); break;
    case FlyBuffType::BoosterBuff: parkingMgr->ShowBoosterOffer(); break;
    case FlyBuffType::AddGoldVideo:
      parkingMgr->ShowGoldVideoOffer(parkingMgr->ProfitPerSecond() * Math::Random(100, 300));
      break;
    case FlyBuffType::AddGold: parkingMgr->ShowGoldPickup(parkingMgr->ProfitPerSecond() * Math::Random(60, 90)); break;
    case FlyBuffType::BigBall:
      if (parkingMgr->HasEmptyPlace()) parkingMgr->ShowBigBallOffer();
      break;
    default: parkingMgr->ShowGoldBuffLayer(); break;
  }
}

}  // namespace Quarno
