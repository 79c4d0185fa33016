// Every piece of fixed game data: the tables "Balls", "Boxs", "UserLevelData" and "DailyTask" of the resource
// folder "Config", the built-in promotion days, card levels and ball descriptions, and the ball mesh set.
// Loaded once by Init and read-only afterwards, except the purchase state inside the ball rows and the task rows'
// progress.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ball_item.h"
#include "data/ball_parameters.h"
#include "data/box_item.h"
#include "data/card_level_item.h"
#include "data/promotion_item.h"
#include "data/stable_list.h"
#include "data/task_item.h"
#include "data/user_level_item.h"
#include "framework/tsv_list.h"
#include "framework/tsv_parser.h"

namespace Quarno {

// The configuration singleton.
class GameConfig {
 public:
  static constexpr int ballCount = 50;
  static constexpr int wheelUnlockLevel = 5;     // player level that opens the wheel
  static constexpr int buyGoldUnlockLevel = 10;  // player level from which gold can be bought for diamonds
  static constexpr int flyBuffUnlockLevel = 5;   // player level from which flying buffs appear

  // The flavour line of each ball level, index = oid - 1; shown as written in every language.
  static const char* const ballDescriptions[ballCount];

  /* SINGLETON */
  // The process-wide instance, created empty on first use.
  static GameConfig* GetInstance();

  /* LOADING */
  // Sets the language flag and loads, in order: Balls, Boxs, UserLevelData, the promotion days, the card
  // levels, DailyTask and the mesh set. A data error stops the loading: it is logged, kept in LastError() and
  // the result is false; what was loaded before it stays.
  bool Init();
  // The same from another table folder and mesh set (tests).
  bool InitFrom(const std::string& folder, const std::string& meshSet);
  // Why the last Init stopped; empty when it did not.
  const std::string& LastError() const { return lastError; }

  // Each table from already parsed cells; false (with LastError) on the first data error.
  bool LoadBalls(const TsvList& table);
  bool LoadBoxs(const TsvList& table);
  bool LoadUserLevels(const TsvList& table);
  bool LoadDailyTasks(const TsvList& table);
  bool LoadMeshes(const BallParameters& set);
  void LoadPromotions();
  void LoadCards();

  /* LOOKUP */
  // The decoration mesh of that name, or null.
  std::shared_ptr<engine::Mesh> GetMesh(const std::string& name) const;
  // The ball mesh of that name; the one named "Character" when absent (null, logged, when that is missing too).
  std::shared_ptr<engine::Mesh> GetBallMesh(const std::string& name) const;

  // Open board places at a player level: level + 3 below 10, else 12.
  static int GetPlaceCount(int playerLevel);
  // 2 to the power `level`.
  static uint64_t BallExp(int level);

  /* DATA */
  std::vector<BallItem> ballList;  // row i is ball level i + 1
  std::vector<BoxItem> boxList;
  std::vector<UserLevelItem> userLevelList;
  std::vector<PromotionItem> promotionList;
  std::vector<CardLevelItem> gainCardList;
  std::vector<CardLevelItem> discountCardList;
  // Task rows never move (the task list's rows hold them); a claimed achievement is unlisted in place.
  StableList<TaskItem> dailyTaskList;
  StableList<TaskItem> achievementList;
  std::map<std::string, std::shared_ptr<engine::Mesh>> meshMap;
  std::map<std::string, std::shared_ptr<engine::Mesh>> ballMeshMap;
  bool isChinese = false;
  TsvParser parser;

 private:
  bool LoadTable(const std::string& folder, const std::string& name, bool (GameConfig::*load)(const TsvList&));
  bool Fail(std::string message);

  std::string lastError;
};

}  // namespace Quarno
