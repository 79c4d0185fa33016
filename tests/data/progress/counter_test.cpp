// The run progress: tickets, level distances, scores and bests, wins and losses, VIP and the remote factor.
#include <gtest/gtest.h>

#include <thread>

#include "data/counter.h"
#include "data/game_config.h"
#include "engine/storage/prefs.h"
#include "engine/time/clock.h"
#include "framework/storage.h"
#include "tests/data/progress/fake_app.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quarno::Counter;
using Quarno::CounterMode;
using Quarno::GameEntry;
using Quarno::Storage;

constexpr int kNow = 1800000000;                  // a present-day local time
constexpr int kToday = kNow / 86400 * 86400 + 60;  // one minute after today began

class CounterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Clock::SetFixedLocal(kNow);
  }
  // Stored values survive a restart only when flushed: read them from a fresh load of the file.
  static int OnDisk(const char* key) {
    engine::Prefs::Load();
    return Storage::GetInt(key);
  }
  data_tests::FakeApp app;
  Counter counter;
};

TEST_F(CounterTest, FreshInstallStartsAtLevelOneWithTwoTickets) {
  counter.Load();
  EXPECT_EQ(counter.values.level, 1);
  EXPECT_EQ(counter.values.levelTryCount, 0);
  EXPECT_EQ(counter.values.score.best, 0);
  EXPECT_EQ(counter.values.ticket, 2);
  EXPECT_EQ(counter.values.nextTickTime, kToday + 86400);
  EXPECT_EQ(counter.LevelDistanceFactor(), 400);
  EXPECT_EQ(counter.values.levelDistance, 800);  // the first Reset runs before the factor is set
  EXPECT_EQ(counter.values.rankEndTime, 1574640000);
  EXPECT_FALSE(counter.IsRankNoticeDue());
  EXPECT_EQ(OnDisk("values.ticket"), 2);
  EXPECT_EQ(OnDisk("values.nextTickTime"), kToday + 86400);
}

TEST_F(CounterTest, TicketsRefillOnceADay) {
  struct Case {
    int held;
    int after;
  };
  const Case cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}};
  for (const Case& c : cases) {
    Storage::SetInt("values.ticket", c.held);
    Storage::SetInt("values.nextTickTime", kNow);  // due now
    counter.Reset();
    EXPECT_EQ(counter.values.ticket, c.after) << c.held;
    EXPECT_EQ(counter.values.nextTickTime, kToday + 86400);
  }
  // Later the same day nothing is refilled.
  Storage::SetInt("values.ticket", 0);
  engine::Clock::SetFixedLocal(kToday + 86000);
  counter.Reset();
  EXPECT_EQ(counter.values.ticket, 0);
  // The next day it is.
  engine::Clock::SetFixedLocal(kToday + 86400);
  counter.Reset();
  EXPECT_EQ(counter.values.ticket, 2);
}

TEST_F(CounterTest, LevelDistances) {
  counter.Load();
  const std::pair<int, float> cases[] = {{1, 800}, {4, 1200}, {9, 1600}, {16, 2000}, {2, 965.685425f}};
  for (const auto& [level, distance] : cases) {
    Storage::SetInt("values.level", level);
    counter.Reset();
    EXPECT_FLOAT_EQ(counter.values.levelDistance, distance) << level;
  }
  ASSERT_TRUE(counter.SetLevelDistanceFactor(100));
  Storage::SetInt("values.level", 9);
  counter.Reset();
  EXPECT_FLOAT_EQ(counter.values.levelDistance, 1000);
  counter.mode = CounterMode::ENDLESS;
  for (int level : {1, 9, 300}) {
    Storage::SetInt("values.level", level);
    counter.Reset();
    EXPECT_EQ(counter.values.levelDistance, 90000000) << level;
  }
}

TEST_F(CounterTest, LevelDistanceFactorKeepsWithinRange) {
  counter.Load();
  const std::pair<int64_t, int> cases[] = {{600, 600}, {0, 600}, {-400, 600}, {100001, 600}, {1, 1}, {100000, 100000},
                                           {int64_t{1} << 40, 100000}};
  for (const auto& [value, kept] : cases) {
    counter.SetLevelDistanceFactor(value);
    EXPECT_EQ(counter.LevelDistanceFactor(), kept) << value;
  }
}

TEST_F(CounterTest, FactorWrittenFromAnotherThreadIsSeenWhole) {
  counter.Load();
  std::thread worker([&] {
    for (int i = 0; i < 20000; ++i) counter.SetLevelDistanceFactor(i % 2 ? 400 : 900);
  });
  for (int i = 0; i < 20000; ++i) {
    const int f = counter.LevelDistanceFactor();
    ASSERT_TRUE(f == 400 || f == 900) << f;
  }
  worker.join();
}

TEST_F(CounterTest, ScoreCountsOnlyInGameAndMarksOneNewBestPerGame) {
  counter.Load();
  Storage::SetInt("values.score.best", 100);
  counter.OnGame(GameEntry::NEW_GAME);
  counter.AddScore(50);
  EXPECT_EQ(counter.values.score.current, 0);  // not in GAME
  app.inGame = true;
  for (int i = 0; i < 100; ++i) counter.UpdateGame();
  EXPECT_EQ(app.Count("OnBest"), 0);
  counter.UpdateGame();  // 101 beats 100
  EXPECT_EQ(app.Count("OnBest"), 1);
  EXPECT_TRUE(counter.values.score.newBest);
  for (int i = 0; i < 5; ++i) counter.UpdateGame();
  EXPECT_EQ(app.Count("OnBest"), 1);
  EXPECT_EQ(counter.values.score.best, 106);
  // A new game may beat it once more.
  counter.OnGame(GameEntry::NEW_GAME);
  EXPECT_FALSE(counter.values.score.newBest);
  EXPECT_EQ(counter.values.score.best, 100);  // read back from the key: the game was never saved
  counter.AddScore(200);
  EXPECT_EQ(app.Count("OnBest"), 2);
}

TEST_F(CounterTest, SeparateBestsPerMode) {
  counter.Load();
  app.inGame = true;
  counter.mode = CounterMode::ENDLESS;
  counter.OnGame(GameEntry::NEW_GAME);
  counter.AddScore(500);
  EXPECT_EQ(counter.values.score.endlessBest, 500);
  EXPECT_EQ(counter.values.score.best, 0);
  counter.OnLose();
  EXPECT_EQ(app.Count("HighestScore 500"), 1);
  counter.mode = CounterMode::NORMAL;
  counter.OnGame(GameEntry::NEW_GAME);
  counter.AddScore(300);
  EXPECT_EQ(counter.values.score.best, 300);
  EXPECT_EQ(counter.values.score.endlessBest, 500);
  counter.OnLose();
  EXPECT_EQ(app.Count("HighestScore 300"), 0);
  EXPECT_EQ(OnDisk("values.score.best"), 300);
  EXPECT_EQ(OnDisk("values.score.endlessBest"), 500);
}

TEST_F(CounterTest, WinLoseAndReviveKeepTheProgress) {
  counter.Load();
  app.inGame = true;
  counter.OnGame(GameEntry::NEW_GAME);
  counter.OnLose();
  EXPECT_EQ(app.calls.back(), "AfFailLevel 1 0");
  EXPECT_EQ(counter.values.levelTryCount, 1);
  counter.AddScore(40);
  counter.AddRevive(200);
  counter.AddRevive(350);
  EXPECT_FLOAT_EQ(counter.values.distanceOffset, 450);
  EXPECT_EQ(OnDisk("values.levelReviveCount"), 2);
  counter.OnGame(GameEntry::AFTER_REVIVE);
  EXPECT_EQ(counter.reviveCount, 1);
  EXPECT_EQ(counter.values.score.current, 40);
  EXPECT_FLOAT_EQ(counter.values.distanceOffset, 450);

  const int theme = counter.values.themeIndex;
  counter.OnWin();
  EXPECT_EQ(app.calls.back(), "AfPassLevel 1 1");
  EXPECT_TRUE(counter.win);
  EXPECT_EQ(counter.values.level, 2);
  EXPECT_EQ(counter.values.levelTryCount, 1);
  EXPECT_EQ(counter.values.levelReviveCount, 0);
  EXPECT_EQ(counter.reviveCount, 0);
  EXPECT_NE(counter.values.themeIndex, theme);
  EXPECT_EQ(OnDisk("values.level"), 2);
  for (int i = 0; i < 50; ++i) {
    const int before = counter.values.themeIndex;
    counter.OnWin();
    EXPECT_NE(counter.values.themeIndex, before);
    EXPECT_GE(counter.values.themeIndex, 0);
    EXPECT_LE(counter.values.themeIndex, 4);
  }
}

TEST_F(CounterTest, CoinsPayDiamondsIntoTheBoardRecord) {
  Quarno::GameDataDao dao;
  ASSERT_TRUE(Quarno::GameConfig::GetInstance()->Init());
  dao.Load();
  app.dao = &dao;
  counter.Load();
  counter.CollectCoin(1);
  EXPECT_EQ(dao.dataModel.diamond, 1);
  counter.values.vip = true;
  counter.CollectCoin(1);
  EXPECT_EQ(dao.dataModel.diamond, 3);
}

TEST_F(CounterTest, VipTiers) {
  struct Case {
    int stored;
    int granted;
    int tier;
  };
  const Case cases[] = {{3, 10, 3}, {0, 10, 2}, {1, 10, 1}, {3, 2, 3}, {1, 2, 2}, {0, 3, 3}};
  for (const Case& c : cases) {
    Storage::SetInt("qn.vipLv", c.stored);
    counter.GrantVip(c.granted);
    EXPECT_EQ(counter.values.vipLv, c.tier) << c.stored << " + " << c.granted;
    EXPECT_TRUE(counter.values.vip);
    EXPECT_EQ(OnDisk("qn.vipLv"), c.tier);
    EXPECT_EQ(OnDisk("qn.vip"), 1);
  }
}

TEST_F(CounterTest, RankPrizeVipRenewsAtStartWhileItRuns) {
  counter.GrantRankPrize();
  EXPECT_EQ(app.Count("OnBuyVipMonth"), 1);
  EXPECT_EQ(OnDisk("qn.rank.winer"), 1);
  EXPECT_EQ(OnDisk("qn.rank.rankVipExpiredTime"), kNow + 2592000);
  Counter restarted;
  restarted.Load();
  EXPECT_EQ(app.Count("VipIsOk"), 1);
  engine::Clock::SetFixedLocal(kNow + 2592000);
  Counter expired;
  expired.Load();
  EXPECT_EQ(app.Count("VipIsOk"), 1);
}

}  // namespace
