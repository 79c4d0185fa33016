// Board reward services: gacha prizes, the flying buff and the gold packs; the first-run flags.
#include <gtest/gtest.h>

#include <map>

#include "data/diamond_shop_biz.h"
#include "data/fly_buff_biz.h"
#include "data/gacha_biz.h"
#include "data/game_flags.h"
#include "framework/storage.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quarno::FlyBuffType;

// A board that records which popup each reward opened.
class FakeBoard : public Quarno::BoardHost {
 public:
  double ProfitPerSecond() const override { return profit; }
  int PlayerLevel() const override { return playerLevel; }
  bool HasEmptyPlace() const override { return emptyPlace; }
  bool CheckEnoughDiamond(double n) const override { return n <= diamond; }
  void SubDiamond(int n) override { diamond -= n; }
  void AddGold(double n) override { gold += n; }
  void Save() override { ++saves; }
  void SetNotifyFreeGold(bool on) override { notifyFreeGold = on; }
  void ShowDiamondPickup(int diamonds) override { shown = "diamond " + std::to_string(diamonds); }
  void ShowBoosterOffer() override { shown = "booster"; }
  void ShowGoldVideoOffer(double g) override { shown = "goldVideo"; offered = g; }
  void ShowGoldPickup(double g) override { shown = "gold"; offered = g; }
  void ShowBigBallOffer() override { shown = "bigBall"; }
  void ShowGoldBuffLayer() override { shown = "goldBuff"; }

  double profit = 1;
  int playerLevel = 1;
  bool emptyPlace = true;
  int diamond = 0;
  double gold = 0;
  int saves = 0;
  bool notifyFreeGold = false;
  std::string shown;
  double offered = 0;
};

class RewardsTest : public testing_support::EngineTest {
 protected:
  FakeBoard board;
};

TEST_F(RewardsTest, GachaPrizes) {
  const Quarno::GachaBiz gacha;
  std::map<int, int> seen[3];
  for (int i = 0; i < 2000; ++i) {
    const auto prizes = gacha.CreatePrizes();
    ASSERT_EQ(prizes.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(prizes[static_cast<size_t>(k)].type, Quarno::GachaItemType::CURRENCY);
      EXPECT_EQ(prizes[static_cast<size_t>(k)].weight, k);
      EXPECT_FALSE(prizes[static_cast<size_t>(k)].opend);
      ++seen[k][prizes[static_cast<size_t>(k)].num];
    }
  }
  EXPECT_EQ(seen[0].size(), 2u);
  EXPECT_TRUE(seen[0].count(50) && seen[0].count(100));
  EXPECT_TRUE(seen[1].count(150) && seen[1].count(200) && seen[1].size() == 2);
  EXPECT_TRUE(seen[2].count(200) && seen[2].count(250) && seen[2].count(300) && seen[2].size() == 3);
}

TEST_F(RewardsTest, FlyBuffDraw) {
  const std::pair<int, FlyBuffType> cases[] = {
      {0, FlyBuffType::BigBall},       {4, FlyBuffType::BigBall},       {5, FlyBuffType::AddDiamond},
      {19, FlyBuffType::AddDiamond},   {20, FlyBuffType::AddGoldVideo}, {79, FlyBuffType::AddGoldVideo},
      {80, FlyBuffType::AddGold},      {100, FlyBuffType::AddGold}};
  for (const auto& [r, type] : cases) EXPECT_EQ(Quarno::FlyBuffBiz::BuffFor(r), type) << r;
  std::map<FlyBuffType, int> counts;
  for (int r = 0; r <= 100; ++r) ++counts[Quarno::FlyBuffBiz::BuffFor(r)];
  EXPECT_EQ(counts[FlyBuffType::BigBall], 5);
  EXPECT_EQ(counts[FlyBuffType::AddDiamond], 15);
  EXPECT_EQ(counts[FlyBuffType::AddGoldVideo], 60);
  EXPECT_EQ(counts[FlyBuffType::AddGold], 21);
}

TEST_F(RewardsTest, FlyBuffPopups) {
  Quarno::FlyBuffBiz fly;
  fly.Init(&board);
  board.profit = 2;
  struct Case {
    FlyBuffType type;
    const char* shown;
    double minGold, maxGold;
  };
  const Case cases[] = {
      {FlyBuffType::AddDiamond, "diamond 100", 0, 0}, {FlyBuffType::BoosterBuff, "booster", 0, 0},
      {FlyBuffType::AddGoldVideo, "goldVideo", 200, 600}, {FlyBuffType::AddGold, "gold", 120, 180},
      {FlyBuffType::BigBall, "bigBall", 0, 0},  {FlyBuffType::None, "goldBuff", 0, 0},
      {FlyBuffType::GoldBuff, "goldBuff", 0, 0},
  };
  for (const Case& c : cases) {
    board.offered = 0;
    const FlyBuffType before = fly.curType;
    fly.SetState(c.type);
    EXPECT_EQ(board.shown, c.shown);
    EXPECT_EQ(fly.curType, c.type);
    EXPECT_EQ(fly.lastState, before);
    EXPECT_GE(board.offered, c.minGold);
    EXPECT_LE(board.offered, c.maxGold);
  }
  board.emptyPlace = false;
  board.shown.clear();
  fly.SetState(FlyBuffType::BigBall);
  EXPECT_EQ(board.shown, "");  // a full board shows nothing
  EXPECT_EQ(fly.curType, FlyBuffType::BigBall);
  fly.OfferGoldBuff();
  EXPECT_EQ(fly.curType, FlyBuffType::GoldBuff);
  EXPECT_EQ(fly.lastState, FlyBuffType::BigBall);
  const int next = fly.nextShowTime;
  fly.PostponeNextBuff();
  EXPECT_EQ(fly.nextShowTime, next + 180);
}

TEST_F(RewardsTest, GoldPacks) {
  Quarno::DiamondShopBiz shop;
  shop.Init(&board);
  EXPECT_FALSE(board.notifyFreeGold);
  ASSERT_EQ(shop.itemList.size(), 5u);
  for (const auto& item : shop.itemList) EXPECT_EQ(item.goldNum, 0);  // priced at the first Reset
  struct Case {
    double profit;
    double gold[5];
  };
  const Case cases[] = {{1, {1800, 3600, 14400, 86400, 604800}}, {2.5, {4500, 9000, 36000, 216000, 1512000}}};
  for (const Case& c : cases) {
    board.profit = c.profit;
    shop.Reset();
    for (size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(shop.itemList[i].goldNum, c.gold[i]);
  }
  EXPECT_EQ(shop.itemList[0].oid, "addToTimeX8m");
  EXPECT_EQ(shop.itemList[0].price, 200);
  EXPECT_EQ(shop.itemList[4].price, 2400);

  board.diamond = 199;
  shop.BuyItem(shop.itemList[0]);
  EXPECT_EQ(board.diamond, 199);
  EXPECT_EQ(board.gold, 0);
  EXPECT_EQ(board.saves, 0);
  board.diamond = 200;
  shop.BuyItem(shop.itemList[0]);
  EXPECT_EQ(board.diamond, 0);
  EXPECT_EQ(board.gold, 4500);
  EXPECT_EQ(board.saves, 1);

  testing_support::LogCapture log;
  shop.BuyVideoItem(shop.itemList[1]);
  EXPECT_EQ(board.gold, 4500);
  EXPECT_FALSE(shop.videoUsed);
  EXPECT_TRUE(log.Contains("--DiamondShopBiz--BuyVideoItem--error itemType not addToTimeX8m"));
  shop.BuyVideoItem(shop.itemList[0]);
  EXPECT_EQ(board.gold, 9000);
  EXPECT_TRUE(shop.videoUsed);

  board.playerLevel = 10;
  shop.Init(&board);
  EXPECT_TRUE(board.notifyFreeGold);
  EXPECT_FALSE(shop.videoUsed);
  shop.Reset();
  EXPECT_FALSE(board.notifyFreeGold);
}

TEST_F(RewardsTest, FirstRunFlags) {
  Quarno::Storage::SetInt("_hasFirstOpenTx", 1);
  Quarno::Storage::SetInt("_hasSelectColGame", 2);
  Quarno::Storage::SetInt("_skinTutorialStep", 3);
  Quarno::GameFlags::Setup(nullptr);
  EXPECT_TRUE(Quarno::GameFlags::hasFirstOpenTx);
  EXPECT_FALSE(Quarno::GameFlags::hasSelectColGame);
  EXPECT_EQ(Quarno::GameFlags::skinTutorialStep, 3);
  EXPECT_EQ(Quarno::GameFlags::savedGold, 0);
}

}  // namespace
