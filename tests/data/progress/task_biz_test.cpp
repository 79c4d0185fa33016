// Daily tasks, achievements and the mission row: progress, claims, payment and the daily reset.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "data/task_biz.h"
#include "engine/storage/prefs.h"
#include "engine/time/clock.h"
#include "framework/storage.h"
#include "tests/data/progress/fake_app.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quarno::CurrencyType;
using Quarno::GameConfig;
using Quarno::TaskItem;
using Quarno::TaskLogic;

constexpr int kNow = 1800000000;

class TaskBizTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Clock::SetFixedLocal(kNow);
    config = GameConfig::GetInstance();
    ASSERT_TRUE(config->Init());
    dao.Load();
    app.dao = &dao;
    app.tasks = &tasks;
    tasks.Init();
  }
  TaskItem& Daily(int target) {
    auto it = std::find_if(config->dailyTaskList.begin(), config->dailyTaskList.end(),
                           [&](const TaskItem& t) { return t.target == target; });
    EXPECT_NE(it, config->dailyTaskList.end());
    return *it;
  }
  TaskItem* Achievement(int level) {
    for (TaskItem& t : config->achievementList)
      if (t.conditionLevel == level) return &t;
    return nullptr;
  }
  data_tests::FakeApp app;
  Quarno::GameDataDao dao;
  Quarno::TaskBiz tasks;
  GameConfig* config = nullptr;
};

TEST_F(TaskBizTest, MergesProgressDailyTasksUpToTheirTarget) {
  TaskItem& ten = Daily(10);
  app.onBoard = true;
  for (int i = 0; i < 9; ++i) tasks.OnBallMerged();
  EXPECT_EQ(ten.progress, 9);
  EXPECT_EQ(ten.state, 0);
  EXPECT_EQ(app.Count("ShowTaskRedDots"), 0);
  tasks.OnBallMerged();
  EXPECT_EQ(ten.state, 1);
  EXPECT_EQ(app.Count("ShowTaskRedDots"), 1);
  tasks.OnBallMerged();
  EXPECT_EQ(ten.progress, 10);  // a done row stops counting
  EXPECT_EQ(Daily(30).progress, 11);
  engine::Prefs::Load();  // every merge is flushed
  EXPECT_EQ(Quarno::Storage::GetInt("task.1001.complete"), 10);
  EXPECT_EQ(Quarno::Storage::GetInt("task.1001.state"), 1);
}

TEST_F(TaskBizTest, RedDotsOnlyOnTheBoard) {
  TaskItem& ten = Daily(10);
  ten.progress = 9;
  app.onBoard = false;
  tasks.OnBallMerged();
  EXPECT_EQ(ten.state, 1);
  EXPECT_EQ(app.Count("ShowTaskRedDots"), 0);
}

TEST_F(TaskBizTest, OwnedBallsProgressTheirLevelsAchievement) {
  TaskItem* level3 = Achievement(3);
  ASSERT_NE(level3, nullptr);
  ASSERT_EQ(level3->target, 5);
  tasks.OnBallOwned(2, 1);
  tasks.OnBallOwned(4, 1);
  EXPECT_EQ(level3->progress, 0);
  for (int i = 0; i < 5; ++i) tasks.OnBallOwned(3, 1);
  EXPECT_EQ(level3->state, 1);
  EXPECT_EQ(level3->progress, 5);
  tasks.OnBallOwned(3, 1);
  EXPECT_EQ(level3->progress, 5);
  engine::Prefs::Load();
  EXPECT_EQ(Quarno::Storage::GetInt("task." + std::to_string(level3->taskId) + ".state"), 1);
}

TEST_F(TaskBizTest, ClaimsPayOnceAndAchievementsLeaveTheList) {
  TaskItem& ten = Daily(10);
  const int diamonds = dao.dataModel.diamond;
  tasks.ClaimTask(ten);  // not done: nothing
  EXPECT_EQ(ten.state, 0);
  EXPECT_EQ(dao.dataModel.diamond, diamonds);
  ten.progress = 10;  // done but still marked in progress, as after data restored from keys
  tasks.ClaimTask(ten);
  EXPECT_EQ(ten.state, 2);
  EXPECT_EQ(dao.dataModel.diamond, diamonds + ten.awardNum);
  tasks.ClaimTask(ten);
  EXPECT_EQ(dao.dataModel.diamond, diamonds + ten.awardNum);
  EXPECT_EQ(config->dailyTaskList.size(), 4u);  // a claimed daily row stays listed

  TaskItem* level5 = Achievement(5);
  ASSERT_NE(level5, nullptr);
  const int taskId = level5->taskId;
  const size_t listed = config->achievementList.size();
  tasks.OnBallOwned(5, 1);
  tasks.ClaimTask(*level5);
  EXPECT_EQ(config->achievementList.size(), listed - 1);
  EXPECT_EQ(Achievement(5), nullptr);
  // Not listed at the next start either.
  ASSERT_TRUE(config->Init());
  EXPECT_EQ(Achievement(5), nullptr);
  EXPECT_EQ(Quarno::Storage::GetInt("task." + std::to_string(taskId) + ".state"), 2);
}

TEST_F(TaskBizTest, ClaimingAnAchievementMovesNoOtherRow) {
  auto& list = config->achievementList;
  ASSERT_GE(list.size(), 3u);
  // What the task rows hold: a pointer to each listed row.
  std::vector<std::pair<TaskItem*, int>> held;
  for (TaskItem& t : list) held.emplace_back(&t, t.taskId);
  TaskItem& first = list[0];
  first.progress = first.target;
  tasks.ClaimTask(first);
  ASSERT_EQ(list.size(), held.size() - 1);
  EXPECT_EQ(first.state, 2) << "the claimed row itself is still readable";
  for (size_t i = 1; i < held.size(); ++i) {
    EXPECT_EQ(held[i].first->taskId, held[i].second);
    EXPECT_EQ(&list[i - 1], held[i].first);
  }
}

TEST_F(TaskBizTest, AwardsByCurrency) {
  int goldEvents = 0;
  Quarno::GameDataDao::OnGoldChange.Subscribe([&] { ++goldEvents; });
  struct Case {
    CurrencyType type;
    int num;
    double gold;
    int diamond;
  };
  dao.dataModel.gold = 0;
  dao.dataModel.diamond = 9990;
  const Case cases[] = {{CurrencyType::COIN, 500, 500, 9990}, {CurrencyType::DIAMOND, 20, 500, 9999},
                        {CurrencyType::POINT, 70, 500, 9999}};
  for (const Case& c : cases) {
    TaskItem row;
    row.taskId = 9000 + static_cast<int>(c.type);
    row.state = 1;
    row.awardType = c.type;
    row.awardNum = c.num;
    tasks.ClaimTask(row);
    EXPECT_EQ(dao.dataModel.gold, c.gold);
    EXPECT_EQ(dao.dataModel.diamond, c.diamond);
  }
  EXPECT_EQ(goldEvents, 1);
  Quarno::GameDataDao::OnGoldChange.Clear();
}

TEST_F(TaskBizTest, DailyResetOnceTheDayHasTurned) {
  TaskItem& ten = Daily(10);
  ten.progress = 10;
  ten.state = 2;
  TaskItem* level3 = Achievement(3);
  level3->progress = 2;
  dao.dataModel.nextDayTime = kNow + 100;
  EXPECT_FALSE(tasks.ResetDailyTasks(dao.dataModel));
  EXPECT_EQ(ten.state, 2);
  engine::Clock::SetFixedLocal(kNow + 100);
  EXPECT_TRUE(tasks.ResetDailyTasks(dao.dataModel));
  EXPECT_EQ(ten.state, 0);
  EXPECT_EQ(ten.progress, 0);
  EXPECT_EQ(level3->progress, 2);  // achievements are not reset
  EXPECT_EQ(dao.dataModel.nextDayTime, (kNow + 100) / 86400 * 86400 + 60 + 86400);
  engine::Prefs::Load();
  EXPECT_EQ(Quarno::Storage::GetInt("task.1001.state"), 0);
}

TEST_F(TaskBizTest, MissionRowFollowsTheMissionAndAdvancesOnClaim) {
  EXPECT_EQ(tasks.mission->GetIndex(), 1);
  const TaskItem& row = tasks.missionTask;
  EXPECT_EQ(row.taskId, 10001);
  EXPECT_EQ(row.icon, "task-1");
  EXPECT_EQ(row.awardType, CurrencyType::DIAMOND);
  EXPECT_EQ(row.awardNum, tasks.mission->values.currency);
  EXPECT_EQ(row.target, tasks.mission->values.complete);
  EXPECT_EQ(row.taskDesc, tasks.mission->GetDescription());
  EXPECT_FALSE(row.taskName.empty());
  for (int i = 0; i < 3; ++i) tasks.NextMission();
  EXPECT_EQ(Quarno::Storage::GetInt("missions.index"), 3);
  EXPECT_EQ(tasks.mission->GetIndex(), 4);
  Quarno::TaskBiz restarted;
  restarted.Init();
  EXPECT_EQ(restarted.mission->GetIndex(), 4);
}

TEST_F(TaskBizTest, RunEventsReachTheMissionOnlyInGame) {
  auto& m = *tasks.mission;
  m.type = Quarno::MissionType::JUMP;
  m.values.complete = 100;
  tasks.AddJump(3);
  EXPECT_EQ(m.values.current, 0);
  app.inGame = true;
  tasks.AddJump(3);
  tasks.AddBoost(4);
  EXPECT_EQ(m.values.current, 3);
  tasks.OnGame();
  EXPECT_EQ(m.values.start, 3);
  EXPECT_EQ(m.values.current, 0);
  m.values.complete = 4;
  app.onBoard = false;
  tasks.AddJump(1);
  EXPECT_EQ(m.state, Quarno::MissionState::COMPLETE);
  tasks.UpdateMissionTask();
  EXPECT_EQ(tasks.missionTask.state, 1);
  EXPECT_EQ(tasks.missionTask.progress, 4);
}

}  // namespace
