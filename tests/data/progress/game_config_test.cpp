// The configuration tables: the shipped data and its derived values, the rules on rows, and data errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "data/game_config.h"
#include "engine/time/random.h"
#include "engine/time/system_language.h"
#include "framework/storage.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quarno::GameConfig;

class GameConfigTest : public testing_support::EngineTest {
 protected:
  GameConfig config;
};

TEST_F(GameConfigTest, ShippedTablesLoadWithTheirDerivedValues) {
  ASSERT_TRUE(config.Init()) << config.LastError();
  ASSERT_EQ(config.ballList.size(), 50u);
  ASSERT_EQ(config.boxList.size(), 50u);
  ASSERT_EQ(config.userLevelList.size(), 50u);
  EXPECT_FALSE(config.isChinese);
  for (size_t i = 0; i < config.ballList.size(); ++i) {
    const Quarno::BallItem& b = config.ballList[i];
    SCOPED_TRACE("ball level " + std::to_string(i + 1));
    EXPECT_EQ(b.oid, static_cast<int>(i + 1));
    EXPECT_EQ(b.level, static_cast<int>(i + 1));
    EXPECT_EQ(b.desc, GameConfig::ballDescriptions[i]);
    EXPECT_EQ(b.exp, GameConfig::BallExp(b.level));
    EXPECT_EQ(b.curBuyGold, b.buyGold);
    EXPECT_EQ(b.realBuyGold, b.buyGold);
    EXPECT_EQ(b.curBuyDiamond, b.buyDiamond);
    EXPECT_EQ(b.priceFactor, 1);
    EXPECT_EQ(b.curGoldInterval, b.goldInterval);
    EXPECT_EQ(b.skinPic, b.pic);
    EXPECT_FALSE(b.name.empty());
    EXPECT_NE(config.GetBallMesh(b.ballModel), nullptr);
    if (!b.model.empty()) {
      EXPECT_NE(config.GetMesh(b.model), nullptr) << b.model;
    }
    // Income per second is what the payout and the interval give.
    EXPECT_NEAR(b.outPutGoldSecond, b.outputGold / b.goldInterval, b.outPutGoldSecond * 1e-4);
    // Buying tiers sit below the top level; the video ball, when there is one, lies among them.
    EXPECT_GE(b.unlockBuyGoldLevel, 1);
    EXPECT_LE(b.unlockBuyGoldLevel, b.unlockBuyDiamondLevel);
    EXPECT_LT(b.unlockBuyDiamondLevel, std::max(2, b.level));
    EXPECT_LT(b.bonusBallLevel, b.level);
    EXPECT_LT(b.sellGold, b.buyGold);
    if (i > 0) {
      const Quarno::BallItem& prev = config.ballList[i - 1];
      // Each level pays more than the two balls merged into it and costs more than twice the level below.
      EXPECT_GT(b.outPutGoldSecond, 2 * prev.outPutGoldSecond);
      EXPECT_GT(b.buyGold, 2 * prev.buyGold);
      EXPECT_GT(b.goldInterval, prev.goldInterval);
      EXPECT_GE(b.addGold, prev.addGold);
      EXPECT_GT(b.mergeExp, prev.mergeExp);
    }
  }
  // First-run record's experience need matches the first player level.
  EXPECT_EQ(config.userLevelList[0].exp, 10);
  for (size_t i = 1; i < config.userLevelList.size(); ++i) {
    EXPECT_EQ(config.userLevelList[i].level, static_cast<int>(i + 1));
    EXPECT_GT(config.userLevelList[i].exp, config.userLevelList[i - 1].exp);
    EXPECT_EQ(config.userLevelList[i].plane, GameConfig::GetPlaceCount(config.userLevelList[i].level));
  }
  for (const Quarno::BoxItem& box : config.boxList) {
    EXPECT_GE(box.level1, 1);
    EXPECT_LT(box.level1, box.oid + (box.oid == 1 ? 1 : 0));
    EXPECT_LE(box.level2, 45);
  }
  EXPECT_EQ(config.promotionList.size(), 7u);
  EXPECT_EQ(config.gainCardList.size(), 8u);
  EXPECT_EQ(config.discountCardList.size(), 8u);
  ASSERT_FALSE(config.dailyTaskList.empty());
  ASSERT_FALSE(config.achievementList.empty());
  for (const auto& t : config.dailyTaskList) EXPECT_EQ(t.taskLogic, Quarno::TaskLogic::MergedBall);
  for (const auto& t : config.achievementList) EXPECT_EQ(t.taskLogic, Quarno::TaskLogic::OwnBall);
  EXPECT_EQ(config.dailyTaskList[0].taskDesc, "Merge balls 10 times");
}

TEST_F(GameConfigTest, PlacesOpenedPerPlayerLevel) {
  const std::pair<int, int> cases[] = {{1, 4}, {2, 5}, {5, 8}, {9, 12}, {10, 12}, {40, 12}, {50, 12}};
  for (const auto& [level, places] : cases) EXPECT_EQ(GameConfig::GetPlaceCount(level), places) << level;
}

TEST_F(GameConfigTest, BallExpIsExactPowerOfTwo) {
  EXPECT_EQ(GameConfig::BallExp(1), 2u);
  EXPECT_EQ(GameConfig::BallExp(10), 1024u);
  EXPECT_EQ(GameConfig::BallExp(50), uint64_t{1} << 50);
}

TEST_F(GameConfigTest, GoldPriceGrowsPerPurchase) {
  Quarno::BallItem b;
  b.buyGold = 100;
  b.addGold = 1.5f;
  b.Init(0, 0);
  struct Case {
    int purchases;
    double price;
  };
  const Case cases[] = {{1, 150}, {2, 225}, {3, 337.5}, {4, 506.25}};
  b.priceFactor = 4;
  for (const Case& c : cases) {
    b.AddGoldBuy();
    EXPECT_EQ(b.goldBuyCount, c.purchases);
    EXPECT_DOUBLE_EQ(b.curBuyGold, c.price);
    EXPECT_DOUBLE_EQ(b.realBuyGold, c.price * 4);
  }
  // Restoring the counters from the record gives the same price, without touching realBuyGold.
  Quarno::BallItem restored;
  restored.buyGold = 100;
  restored.addGold = 1.5f;
  restored.buyDiamond = 30;
  restored.realBuyGold = 7;
  restored.Init(2, 3);
  EXPECT_DOUBLE_EQ(restored.curBuyGold, 225);
  EXPECT_EQ(restored.curBuyDiamond, 33);
  EXPECT_EQ(restored.realBuyGold, 7);
  restored.AddDiamondBuy();
  EXPECT_EQ(restored.curBuyDiamond, 34);
}

TEST_F(GameConfigTest, BoxLevelDraw) {
  const Quarno::BoxItem noSecond{1, 3, 70, 4, 0};
  const Quarno::BoxItem noSecondLevel{1, 3, 70, 0, 30};
  const Quarno::BoxItem split{1, 3, 70, 4, 30};
  int fours = 0;
  for (int i = 0; i < 10100; ++i) {
    EXPECT_EQ(noSecond.PickLevel(), 3);
    EXPECT_EQ(noSecondLevel.PickLevel(), 3);
    const int level = split.PickLevel();
    ASSERT_TRUE(level == 3 || level == 4);
    fours += level == 4;
  }
  // 30 of the 101 draws of 0..100 fall below 30.
  EXPECT_NEAR(fours / 10100.0, 30.0 / 101.0, 0.02);
}

TEST_F(GameConfigTest, CardsSortByPriceThenGainFirst) {
  config.LoadCards();
  std::vector<Quarno::CardLevelItem> cards = config.gainCardList;
  cards.insert(cards.end(), config.discountCardList.begin(), config.discountCardList.end());
  std::stable_sort(cards.begin(), cards.end(), Quarno::CardLevelItem::Before);
  for (size_t i = 1; i < cards.size(); ++i) {
    EXPECT_LE(cards[i - 1].basePrice, cards[i].basePrice);
    EXPECT_EQ(cards[i].CompareTo(cards[i - 1]), 1);
    EXPECT_EQ(cards[i - 1].CompareTo(cards[i]), -1);
  }
  // Both cards of 1500 diamonds: the gain card (level 4) comes before the discount card (level 4).
  const auto first1500 = std::find_if(cards.begin(), cards.end(), [](const auto& c) { return c.basePrice == 1500; });
  EXPECT_EQ(first1500->type, Quarno::CardLevelItem::GAIN);
  EXPECT_EQ((first1500 + 1)->type, Quarno::CardLevelItem::DISCOUNT);
  EXPECT_EQ(config.gainCardList[3].name, "Gain card level 4");
  EXPECT_EQ(config.discountCardList[4].desc, "Balls price reduction 50%");
}

// Header of a "DailyTask" table and a row with the given condition and award cells.
std::string TaskTable(const std::string& condition, const std::string& award) {
  return "oid\ttaskId\ttaskType\tsort\ttaskLogic\tname\tdesc\tacceptLevel\tcondition\taward\ticon\tnameEn\tdescEn\n"
         "1\t7001\t2\t0\t3\t名字\t获得{0}个{1}级\t1\t" + condition + "\t" + award +
         "\ttask-3\tCollector\tLevel {1} ball x{0}\n";
}

TEST_F(GameConfigTest, TaskDescriptionFilledFromTheCondition) {
  const Quarno::TsvParser parser("\t", true, "\\N", "");
  ASSERT_TRUE(config.LoadDailyTasks(parser.Parse(TaskTable("0|5", "1|20"))));
  EXPECT_EQ(config.achievementList.at(0).taskDesc, "Level {1} ball x5");
  ASSERT_TRUE(config.LoadDailyTasks(parser.Parse(TaskTable("7|2", "0|500"))));
  const Quarno::TaskItem& t = config.achievementList.at(0);
  EXPECT_EQ(t.taskDesc, "Level 7 ball x2");
  EXPECT_EQ(t.conditionLevel, 7);
  EXPECT_EQ(t.target, 2);
  EXPECT_EQ(t.awardType, Quarno::CurrencyType::COIN);
  EXPECT_EQ(t.awardNum, 500);
  // A claimed achievement is left out when the table is read again.
  Quarno::Storage::SetInt("task.7001.state", 2);
  ASSERT_TRUE(config.LoadDailyTasks(parser.Parse(TaskTable("7|2", "0|500"))));
  EXPECT_TRUE(config.achievementList.empty());
}

TEST_F(GameConfigTest, ChineseDeviceUsesTheChineseColumns) {
  engine::SystemLanguage::Set("zh_CN");
  ASSERT_TRUE(config.Init()) << config.LastError();
  EXPECT_TRUE(config.isChinese);
  EXPECT_EQ(config.ballList[0].name, "起源球");
  EXPECT_EQ(config.ballList[0].desc, "诞生一切神奇物种的基础哦");
  EXPECT_EQ(config.dailyTaskList[0].taskDesc, "合成小球10次");
  EXPECT_EQ(config.gainCardList[0].name, "增益卡等级1");
  engine::SystemLanguage::Set("en");
  ASSERT_TRUE(config.Init());
  EXPECT_EQ(config.ballList[0].name, "Origin Ball");
  EXPECT_EQ(config.ballList[49].desc, "一只会唱跳rap的足球");
}

TEST_F(GameConfigTest, DataErrorsStopTheLoadingWithAClearMessage) {
  const Quarno::TsvParser parser("\t", true, "\\N", "");
  const std::string ballHeader =
      "oid\tname\tdesc\tlevel\tog\tgi\togs\tbonus\tug\tbg\tag\tud\tbd\tsg\tme\tmodel\tdp\tpic\tbm\teff\tctl\ten\n";
  const std::string goodBall = "1\t名\t\\N\t1\t4\t2500\t2\t0\t1\t200\t1.1\t1\t15\t60\t1\t\\N\t\\N\tball_1\tCharacter\t0\t0\tOne\n";
  ASSERT_TRUE(config.LoadBalls(parser.Parse(ballHeader + goodBall)));
  EXPECT_FLOAT_EQ(config.ballList[0].goldInterval, 2.5f);

  struct Case {
    const char* what;
    std::string row;
    const char* message;
  };
  auto replace = [&](int column, const std::string& cell) {
    std::vector<std::string> cells;
    size_t start = 0;
    std::string row = goodBall.substr(0, goodBall.size() - 1);
    for (size_t tab; (tab = row.find('\t', start)) != std::string::npos; start = tab + 1) cells.push_back(row.substr(start, tab - start));
    cells.push_back(row.substr(start));
    cells[static_cast<size_t>(column)] = cell;
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) out += (i ? "\t" : "") + cells[i];
    return out + "\n";
  };
  const Case cases[] = {
      {"text in a whole-number column", replace(3, "one"), "Balls row 1 column 3: \"one\" is not a whole number"},
      {"empty numeric cell", replace(12, "\\N"), "Balls row 1 column 12: \"\" is not a whole number"},
      {"text in a real column", replace(4, "4g"), "Balls row 1 column 4: \"4g\" is not a number"},
      {"oid outside 1 to 50", replace(0, "51"), "Balls row 1: oid 51 is outside 1 to 50"},
      {"row cut short", "1\t名\t\\N\t1\n", "Balls row 1 column 4"},
  };
  for (const Case& c : cases) {
    testing_support::LogCapture log;
    EXPECT_FALSE(config.LoadBalls(parser.Parse(ballHeader + c.row))) << c.what;
    EXPECT_NE(config.LastError().find(c.message), std::string::npos) << c.what << ": " << config.LastError();
    EXPECT_TRUE(log.Contains(c.message)) << c.what;
  }
  EXPECT_FALSE(config.LoadDailyTasks(parser.Parse(TaskTable("7", "1|20"))));
  EXPECT_NE(config.LastError().find("column 8: \"7\" is not two whole numbers joined by |"), std::string::npos);
  EXPECT_FALSE(config.LoadDailyTasks(parser.Parse(TaskTable("7|2", "1|x"))));
  EXPECT_FALSE(config.InitFrom("fixtures/no-such-folder", "BallParameters"));
  EXPECT_NE(config.LastError().find("fixtures/no-such-folder/Balls: the table is missing"), std::string::npos);
}

TEST_F(GameConfigTest, MeshSetNamesAndTheCharacterFallback) {
  ASSERT_TRUE(config.Init());
  EXPECT_EQ(config.GetBallMesh("Faceted"), config.ballMeshMap.at("Faceted"));
  EXPECT_EQ(config.GetBallMesh("no such mesh"), config.ballMeshMap.at("Character"));
  EXPECT_NE(config.GetMesh("Crown"), nullptr);
  EXPECT_EQ(config.GetMesh("no such mesh"), nullptr);
  for (const auto* map : {&config.meshMap, &config.ballMeshMap})
    for (const auto& [name, mesh] : *map) {
      ASSERT_NE(mesh, nullptr) << name;
      EXPECT_FALSE(mesh->vertices.empty()) << name;
      EXPECT_EQ(mesh->Validate(), "") << name;
    }

  Quarno::BallParameters twice;
  twice.meshs = {{"Crown", "builtin/box", nullptr}, {"Crown", "builtin/sphere", nullptr}};
  EXPECT_FALSE(config.LoadMeshes(twice));
  EXPECT_NE(config.LastError().find("\"Crown\" is used twice"), std::string::npos);

  Quarno::BallParameters noCharacter;
  noCharacter.ballMeshes = {{"Faceted", "builtin/box", nullptr}};
  ASSERT_TRUE(config.LoadMeshes(noCharacter));
  testing_support::LogCapture log;
  EXPECT_EQ(config.GetBallMesh("other"), nullptr);
  EXPECT_TRUE(log.Contains("no \"Character\" mesh"));

  std::string error;
  EXPECT_FALSE(Quarno::BallParameters::FromJson(nlohmann::json::parse(R"({"meshs": [{"name": "A", "mesh": "meshes/none"}]})"), &error));
  EXPECT_NE(error.find("\"meshes/none\" of \"A\" is missing"), std::string::npos);
  EXPECT_FALSE(Quarno::BallParameters::FromJson(nlohmann::json::parse(R"({"ballMeshes": [{"name": 3}]})"), &error));
}

}  // namespace
