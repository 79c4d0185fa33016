#include "services/video_placement.h"

#include <array>

namespace Quarno::Services {

std::string_view ToString(VideoPlacement placement) {
  static constexpr std::array<std::string_view, 23> names = {
      "promotion",   "wheel",       "failAdd50",      "win5",          "revive",         "skipMission",
      "doubleGift",  "booster",     "goldBuff",       "newBallUpgrade", "offline5",      "openSpcBox",
      "buyShopBall", "buyGoldItem", "getGold",        "getFlyDiamond", "upgradeAllBall", "getBigBall",
      "getNewBallLevel", "buyTicket", "upgradePlayerLv", "gacha",     "count"};
  const auto i = static_cast<size_t>(placement);
  return i < names.size() ? names[i] : std::string_view();
}

}  // namespace Quarno::Services
