#include "data/task_biz.h"

#include <algorithm>

#include "data/app_context.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "data/localization.h"
#include "framework/storage.h"
#include "framework/times.h"

namespace Quarno {

namespace {
constexpr const char* kMissionIndex = "missions.index";

const char* MissionTitle(MissionType type) {
  switch (type) {
    case MissionType::GAMES: return "Come on baby";
    case MissionType::CURRENCY: return "Diamond Brothers";
    case MissionType::SCORE: return "Scoring King";
    case MissionType::JUMP: return "You Jump,I Jump!";
    case MissionType::BOOST: return "Fast & Furious";
    default: return "Game master";
  }
}
}  // namespace

void TaskBiz::Init() { CreateMission(); }

void TaskBiz::CreateMission() {
  mission = std::make_unique<Mission>(std::max(0, Storage::GetInt(kMissionIndex)) + 1);
  missionTask = TaskItem();
  missionTask.oid = missionTask.taskId = missionTaskId;
  missionTask.taskType = 0;
  UpdateMissionTask();
}

void TaskBiz::UpdateMissionTask() {
  if (!mission) return;
  missionTask.taskDesc = mission->GetDescription();
  missionTask.awardType = CurrencyType::DIAMOND;
  missionTask.awardNum = mission->values.currency;
  missionTask.target = mission->values.complete;
  missionTask.progress = mission->values.start + mission->values.current;
  missionTask.icon = "task-1";
  missionTask.state = mission->state == MissionState::COMPLETE ? 1 : 0;
  missionTask.taskName = Localization::GetInstance()->Translate(MissionTitle(mission->type));
}

void TaskBiz::NextMission() {
  if (!mission) return CreateMission();
  mission = std::make_unique<Mission>(mission->GetIndex() + 1);
  missionTask.state = 0;
  UpdateMissionTask();
  Save();
}

void TaskBiz::SkipMission() { NextMission(); }

void TaskBiz::Save() {
  if (!mission) return;
  Storage::SetInt(kMissionIndex, mission->GetIndex() - 1);
  Storage::Save();
}

void TaskBiz::OnBallMerged() {
  for (TaskItem& task : GameConfig::GetInstance()->dailyTaskList) {
    if (task.taskLogic != TaskLogic::MergedBall || task.state != 0) continue;
    task.progress += 1;
    if (task.progress >= task.target) {
      task.state = 1;
      ShowRedDot();
    }
    task.Save(true);
  }
}

void TaskBiz::OnBallOwned(int level, int count) {
  bool changed = false;
  for (TaskItem& task : GameConfig::GetInstance()->achievementList) {
    if (task.taskLogic != TaskLogic::OwnBall || task.state != 0 || task.conditionLevel != level) continue;
    task.progress += count;
    if (task.progress >= task.target) {
      task.state = 1;
      ShowRedDot();
    }
    task.Save(false);
    changed = true;
  }
  if (changed) Storage::Save();
}

void TaskBiz::ClaimTask(TaskItem& task) {
  if (!(task.state == 1 || (task.state == 0 && task.progress >= task.target))) return;
  task.state = 2;
  task.Save(true);
  if (GameDataDao* dao = AppContext::Get().Dao()) {
    if (task.awardType == CurrencyType::DIAMOND) dao->AddDiamond(task.awardNum);
    else if (task.awardType == CurrencyType::COIN) dao->AddGold(task.awardNum);
  }
  if (task.taskType == TaskItem::ACHIEVEMENT) {
    GameConfig::GetInstance()->achievementList.erase(&task);
  }
}

void TaskBiz::ShowRedDot() {
  AppContext& app = AppContext::Get();
  if (app.OnBoard()) app.ShowTaskRedDots();
}

bool TaskBiz::ResetDailyTasks(GameDataModel& record) {
  if (Times::Now() < record.nextDayTime) return false;
  for (TaskItem& task : GameConfig::GetInstance()->dailyTaskList) {
    task.state = 0;
    task.progress = 0;
    task.Save(false);
  }
  Storage::Save();
  record.nextDayTime = Times::DayFirstSecond() + Times::Hours(24);
  return true;
}

void TaskBiz::OnGame() {
  if (mission) mission->OnGame();
}
void TaskBiz::OnFinish() {
  if (mission) mission->OnFinish();
}

void TaskBiz::AddScore(int n) {
  if (mission && AppContext::Get().InGame()) mission->AddScore(n);
}
void TaskBiz::AddJump(int n) {
  if (mission && AppContext::Get().InGame()) mission->AddJump(n);
}
void TaskBiz::AddBoost(int n) {
  if (mission && AppContext::Get().InGame()) mission->AddBoost(n);
}
void TaskBiz::AddCurrency(int n) {
  if (mission && AppContext::Get().InGame()) mission->AddCurrency(n);
}

}  // namespace Quarno
