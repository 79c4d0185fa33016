// Production per interval with the buffs and boosters, and the gold earned while away: at board start and on a
// focus return, in tiers, with the clock moved back.
#include <cmath>
#include <fstream>
#include <iterator>

#include "app/saves.h"
#include "data/counter.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/screen.h"
#include "framework/times.h"
#include "tests/board/board_fixture.h"

namespace board_tests {
namespace {

using Quarno::GameConfig;
using Quarno::GameDataModel;

constexpr float kFrame = 0.05f;

// A board popup that records what the board opened it with.
class RecordingPopup : public Quarno::Popups::Popup, public Quarno::Board::BoardPopupView {
 public:
  void ShowFromBoard(const Quarno::Board::BoardPopupArgs& args) override {
    ++shows;
    gold = args.gold;
    Show();
  }
  int shows = 0;
  double gold = 0;
};


class IncomeTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    engine::Application::Get().SetFrameSecondsOverride(kFrame);
  }
  // A blank engine and application again (a new case in a table).
  void Restart() {
    engine::Application::Get().ResetForTests();
    Quarno::Application::Controller::ResetForTests();
    engine::Application::Get().SetFrameSecondsOverride(kFrame);
    engine::Clock::SetFixedLocal(kNoon);
  }
  // Gold earned over `seconds` of frames.
  double EarnOver(double seconds) {
    const double before = Record().gold;
    Step(static_cast<int>(std::lround(seconds / kFrame)));
    return Record().gold - before;
  }
};

struct ProductionCase {
  const char* name;
  int gainLv;
  bool vip;
  bool speedBuff;
  bool goldBuff;
};

TEST_F(IncomeTest, ProductionPerIntervalFollowsBuffsAndBoosters) {
  const std::vector<ProductionCase> cases = {
      {"plain", 0, false, false, false},     {"gain card 3", 3, false, false, false},
      {"gain card 8", 8, false, false, false}, {"vip speed", 0, true, false, false},
      {"speed buff", 0, false, true, false}, {"gold buff", 0, false, false, true},
      {"both buffs", 0, false, true, true},  {"everything", 5, true, true, true},
  };
  for (const ProductionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    LoadBoard([&](GameDataModel& m) {
      m.plantLvs = {1};
      m.boosterMoneyLv = c.gainLv;
      Quarno::Application::Controller::Get().counter->values.vip = c.vip;
    });
    if (c.speedBuff) Board()->UseSpeedBuff(20);
    if (c.goldBuff) Board()->UseDoubleBuff(20);
    const Quarno::BallItem& row = GameConfig::GetInstance()->ballList[0];
    const auto& cards = GameConfig::GetInstance()->gainCardList;
    const double gain = c.gainLv ? 1 + cards[c.gainLv - 1].num / 100.0 : 1;
    const double interval = row.goldInterval / (c.vip ? 1.5 : 1.0) / (c.speedBuff ? 2 : 1);
    const double perTick = row.outputGold * gain * (c.goldBuff ? 5 : 1);
    EXPECT_NEAR(Record().boosterMoney, gain, 1e-6);
    EXPECT_NEAR(row.curGoldInterval, interval, 1e-5);
    Board()->places[0]->goldTimer = 0;
    const double seconds = 10.5;
    EXPECT_NEAR(EarnOver(seconds), std::floor(seconds / interval) * perTick, perTick * 1e-3);
  }
}

TEST_F(IncomeTest, ABuffThatRunsOutRestoresTheIntervalAndStartingOneAgainAdds) {
  LoadBoard([](GameDataModel& m) { m.plantLvs = {1}; });
  const Quarno::BallItem& row = GameConfig::GetInstance()->ballList[0];
  Board()->UseSpeedBuff(1);
  Board()->UseSpeedBuff(1);
  EXPECT_FLOAT_EQ(Record().rainSpeedBuffTime, 2);
  EXPECT_FLOAT_EQ(row.curGoldInterval, row.goldInterval / 2);
  Step(50);
  EXPECT_FALSE(Board()->speedBuffOn);
  EXPECT_FLOAT_EQ(row.curGoldInterval, row.goldInterval);
  EXPECT_LE(Record().rainSpeedBuffTime, 0);
  Board()->UseSpeedBuff(3);  // starts from 0, not from the slightly negative rest
  EXPECT_FLOAT_EQ(Record().rainSpeedBuffTime, 3);
  EXPECT_EQ(Record().boosterBuffUseCount, 3);
  EXPECT_NE(Board()->txtBoosterSpeed.Get(), nullptr);
}

struct AwayCase {
  int seconds;
  double award;      // offline award in units of G(1) = profit per second
  int catchUpTicks;  // whole intervals paid at once
};

// One level-1 ball: 2 gold per second, a tick of 4 gold every 2 s.
const std::vector<AwayCase> kAway = {
    {0, 0, 0},          {2, 0, 1},          {3, 0, 1},          {299, 0, 149},
    {300, 150, 0},      {3600, 1800, 0},    {14400, 1.15 * 3600, 0}, {14401, 1.15 * 3600 + 0.1, 0},
    {36000, 1.35 * 3600 + 0.01 * 7200, 0},  {86400, 1.51 * 3600, 0}, {200000, 1.51 * 3600, 0},
    {-5000, 0, 0},
};

TEST_F(IncomeTest, TimeAwayIsPaidAtBoardStart) {
  for (const AwayCase& c : kAway) {
    SCOPED_TRACE(c.seconds);
    Restart();
    double goldBefore = 0;
    LoadBoard(
        [&](GameDataModel& m) {
          m.plantLvs = {1};
          m.savaTime = static_cast<int>(kNoon) - c.seconds;
          m.offlineAward = 0;
          goldBefore = m.gold;
        },
        0);  // right after the board's start, before its screen shows the offline popup
    const double pps = Record().profitPerSecond;
    ASSERT_DOUBLE_EQ(pps, 2);
    EXPECT_NEAR(Record().offlineAward, c.award * pps, 1e-6);
    EXPECT_NEAR(Record().gold - goldBefore, c.catchUpTicks * 4, 1e-6);
    EXPECT_EQ(Record().savaTime, Quarno::Times::Now());
  }
}

TEST_F(IncomeTest, TimeAwayIsPaidOnAFocusReturn) {
  for (const AwayCase& c : kAway) {
    SCOPED_TRACE(c.seconds);
    Restart();
    LoadBoard([](GameDataModel& m) {
      m.plantLvs = {1};
      m.offlineAward = 0;
    });
    engine::Application::Get().NotifyFocusLost();
    EXPECT_TRUE(Board()->paused);
    EXPECT_EQ(Record().savaTime, Quarno::Times::Now());  // the pause saved and stamped
    const double gold = Record().gold;
    const float timer = Board()->places[0]->goldTimer;
    auto* popup = engine::GameObject::Create("Offline")->AddComponent<RecordingPopup>();
    Scene()->popups.offline = popup;
    engine::Clock::SetFixedLocal(kNoon + c.seconds);
    engine::Application::Get().NotifyFocusGained();
    EXPECT_FALSE(Board()->paused);
    // Within 2 s of the save nothing is paid; a clock moved back pays nothing either.
    const int ticks = c.seconds > 2 && c.seconds < 300 ? static_cast<int>(std::floor((timer + c.seconds) / 2.0)) : 0;
    EXPECT_NEAR(Record().gold - gold, ticks * 4, 1e-6);
    // From 300 s on the award goes straight into the offline popup.
    EXPECT_EQ(popup->shows, c.seconds >= 300 ? 1 : 0);
    EXPECT_NEAR(popup->gold, c.seconds >= 300 ? c.award * 2 : 0, 1e-6);
    EXPECT_DOUBLE_EQ(Record().offlineAward, 0);
    // Without an offline popup in the scene the award stays owed instead of being lost.
    if (c.seconds >= 300) {
      Scene()->popups.offline = nullptr;
      engine::Application::Get().NotifyFocusLost();
      engine::Clock::SetFixedLocal(kNoon + 2 * c.seconds);
      engine::Application::Get().NotifyFocusGained();
      EXPECT_NEAR(Record().offlineAward, c.award * 2, 1e-6);
    }
  }
}

// The gold of the record file on disk.
double DiskGold() {
  std::ifstream in(Quarno::Application::Controller::Get().dao->SavePath(), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  Quarno::GameDataModel stored;
  return Quarno::GameDataModel::Decode(bytes, stored).ok ? stored.gold : -1;
}

TEST_F(IncomeTest, IncomeTicksReachTheDiskWithinSecondsWithoutAWritePerTick) {
  using Quarno::Application::Saves;
  LoadBoard([](GameDataModel& m) { m.plantLvs = {1}; });  // a tick of 4 gold every 2 s
  Step(1);
  const int writes = Saves::BoardWrites();
  const double seconds = 30;
  const double earned = EarnOver(seconds);
  ASSERT_GE(earned, 14 * 4.0);
  const int made = Saves::BoardWrites() - writes;
  EXPECT_LE(made, static_cast<int>(seconds / Saves::kLaterInterval) + 1);
  EXPECT_GE(made, static_cast<int>(seconds / Saves::kLaterInterval) - 1);
  // What is on disk lags by at most the ticks of one waiting interval.
  EXPECT_GE(DiskGold(), Record().gold - 4.0 * (Saves::kLaterInterval / 2 + 1));
  // A pause writes what waits.
  engine::Application::Get().NotifyFocusLost();
  EXPECT_DOUBLE_EQ(DiskGold(), Record().gold);
}

TEST_F(IncomeTest, LeavingTheBoardByASceneLoadSavesAndStampsTheTime) {
  LoadBoard([](GameDataModel& m) { m.plantLvs = {1, 2}; });
  Record().gold = 12345;
  engine::Clock::SetFixedLocal(kNoon + 100);
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Menu"), "");
  Quarno::GameDataModel stored;
  auto& dao = *Quarno::Application::Controller::Get().dao;
  std::ifstream in(dao.SavePath(), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_TRUE(Quarno::GameDataModel::Decode(bytes, stored).ok);
  EXPECT_DOUBLE_EQ(stored.gold, 12345);
  EXPECT_EQ(stored.savaTime, kNoon + 100);
  EXPECT_EQ(stored.plantLvs[1], 2);
}

}  // namespace
}  // namespace board_tests

namespace board_tests {
namespace {

TEST_F(IncomeTest, TheOfflinePopupGetsTheAwardOnAFocusReturnAndOnTheNextBoardShow) {
  LoadBoard([](GameDataModel& m) {
    m.plantLvs = {1};
    m.offlineAward = 0;
  });
  auto* popup = engine::GameObject::Create("Offline")->AddComponent<RecordingPopup>();
  Step(1);
  Scene()->popups.offline = popup;
  engine::Application::Get().NotifyFocusLost();
  engine::Clock::SetFixedLocal(kNoon + 3600);
  engine::Application::Get().NotifyFocusGained();
  EXPECT_EQ(popup->shows, 1);
  EXPECT_DOUBLE_EQ(popup->gold, 0.5 * 2 * 3600);
  EXPECT_DOUBLE_EQ(Record().offlineAward, 0);

  // 300 gold or less waits; above it the next board-screen show opens the popup.
  Record().offlineAward = 300;
  Board()->OnMergedUiShow();
  EXPECT_EQ(popup->shows, 1);
  Record().offlineAward = 301;
  Board()->OnMergedUiShow();
  EXPECT_EQ(popup->shows, 2);
  EXPECT_DOUBLE_EQ(popup->gold, 301);
  EXPECT_DOUBLE_EQ(Record().offlineAward, 0);
}

}  // namespace
}  // namespace board_tests
