// The analytics screen and click names the game reports (sent through AdsManager::AfEvent).
#pragma once

namespace Quarno::Services {

// Fixed analytics names. Three texts begin with "scree"; they are sent as written.
struct UMConstants {
  static constexpr const char* umRevive = "revive";
  static constexpr const char* umDaily = "daily";
  static constexpr const char* umVideo = "video";
  static constexpr const char* screenMenu = "screenMenu";
  static constexpr const char* screenGame = "screenGame";
  static constexpr const char* screenFinish = "screenFinish";
  static constexpr const char* screenMerged = "screenMerged";
  static constexpr const char* screenShop = "screenShop";
  static constexpr const char* screenSkin = "screenSkin";
  static constexpr const char* screenWheel = "screenWheel";
  static constexpr const char* screenOffline = "screeOffline";
  static constexpr const char* screenGoldBuff = "screenGoldBuff";
  static constexpr const char* screenBooster = "screenBooster";
  static constexpr const char* screenBuyGold = "screenBuyGold";
  static constexpr const char* screenFlyGold = "screenFlyGold";
  static constexpr const char* screenFlyVideoGold = "screenFlyVideoGold";
  static constexpr const char* screenFlyDiamond = "screenFlyDiamond";
  static constexpr const char* screenGetBigBall = "screenGetBigBall";
  static constexpr const char* screenUpgradeAllBall = "screenUpgradeAllBall";
  static constexpr const char* screenGetNewBallLevel = "screenGetNewBallLevel";
  static constexpr const char* screenNewBallUpgrade = "screenNewBallUpgrade";
  static constexpr const char* screenBuyTicket = "screeBuyTicket";
  static constexpr const char* screenDailyTask = "screeDailyTask";
  static constexpr const char* maxBallLevel = "maxBallLevel";
  static constexpr const char* rankClick = "RankClick";
};

}  // namespace Quarno::Services
