// The rewarded-video placements as reported to analytics: a paid video sends AfEvent(umVideo, <member name>).
#pragma once

#include <string_view>

namespace Quarno::Services {

// Rewarded-video placements; the member name is the key sent with UMConstants::umVideo.
enum class VideoPlacement {
  promotion = 0,
  wheel = 1,
  failAdd50 = 2,
  win5 = 3,
  revive = 4,
  skipMission = 5,
  doubleGift = 6,
  booster = 7,
  goldBuff = 8,
  newBallUpgrade = 9,
  offline5 = 10,
  openSpcBox = 11,
  buyShopBall = 12,
  buyGoldItem = 13,
  getGold = 14,
  getFlyDiamond = 15,
  upgradeAllBall = 16,
  getBigBall = 17,
  getNewBallLevel = 18,
  buyTicket = 19,
  upgradePlayerLv = 20,
  gacha = 21,
  count = 22,
};

// The member's name ("revive"); "" for a value outside the enumeration.
std::string_view ToString(VideoPlacement placement);

}  // namespace Quarno::Services
