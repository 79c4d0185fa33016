// The merge board's saved record and its binary form: one serialized object of class "Quarno.GameDataModel"
// holding fields 1 to 35 below, in this order; the fields after them live in memory only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Quarno {

// The board record. Every field is public; the board and the screens read and change it in place.
class GameDataModel {
 public:
  static constexpr const char* className = "Quarno.GameDataModel";
  static constexpr const char* libraryName = "SlopeMerge";
  static constexpr int placeCount = 12;
  static constexpr int ballLevels = 50;
  static constexpr int storedFieldCount = 35;

  /* STORED */
  std::string WorldName;  // empty: not a valid record
  double gold = 0;
  int diamond = 0;
  int level = 0;  // highest ball level unlocked, 1..50
  int playerLevel = 0;
  int exp = 0;
  int selBall = 0;  // Balls row of the ball used in the run
  int checkInDay = 0;
  int accuCheckInDay = 0;
  int nextCheckInTime = 0;
  double offlineAward = 0;
  float nextFlyBuffShowTime = 0;  // seconds until the next flying buff
  float nextUpgradeAllShowTime = 0;
  int mergedCountAcc = 0;
  int mergedCount = 0;
  int goldBuffUseCount = 0;
  int boosterBuffUseCount = 0;
  int boosterMoneyLv = 0;  // gain-card level 0..8
  int boosterSpeedLv = 0;
  int discountLv = 0;  // discount-card level 0..8
  int mergedUiEnterCount = 0;
  float nextMergedUiNotify = 0;
  int bigBallTabCount = 0;
  float nextBigBallTipNotify = 0;
  int freeWheelCount = 0;
  int nextWheelCountRecove = 0;
  int ticketCount = 0;  // the board's endless tickets
  int nextTickCheckTime = 0;
  int hp = 0;
  int nextDayTime = 0;  // when the daily tasks reset
  std::array<int, placeCount> plantLvs{};  // per place: 0 empty, 1..50 a ball, 100 small box, 101 big box
  std::array<int, ballLevels> goldBuyTimes{};
  std::array<int, ballLevels> diamondBuyTimes{};
  int savaTime = 0;  // Times::Now at the last save
  int version = 0;

  /* NOT STORED */
  double profitPerSecond = 0;
  int maxExp = 10;
  float rainSpeedBuffTime = 0;
  float rainMoneyBuffTime = 0;
  float boosterMoney = 1;
  float boosterSpeed = 1;
  float discount = 1;

  // The first-run record, timed from the clock now.
  static GameDataModel CreateDefaults();

  /* FILE FORM */
  // The record as one serialized stream.
  std::vector<uint8_t> Encode() const;

  // What Decode made of a stream.
  struct Decoded {
    bool ok = false;
    std::string error;                 // why the stream is not a record (when !ok)
    std::vector<std::string> clamped;  // fields whose stored value was out of range, brought back into it
  };
  // Reads a stream into `out`. A stream that is not a complete record of this class (cut short, damaged, a field
  // missing or of another type, an array of another length) fails and leaves `out` as it was. Levels and
  // indices out of range are clamped (selBall to the `ballRows` rows of the Balls table) and reported. The
  // fields that are not stored read 0, as a record read from a file does.
  static Decoded Decode(std::span<const uint8_t> bytes, GameDataModel& out, int ballRows = ballLevels);
};

}  // namespace Quarno
