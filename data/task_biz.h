// The board's task list: the daily tasks and achievements of the "DailyTask" table plus one row for the current
// run mission. Counts merges and owned balls, marks rows done, pays claimed rows and forwards the run's events
// to the mission. "missions.index" keeps the number of missions finished.
#pragma once

#include <memory>

#include "data/game_data_model.h"
#include "data/mission.h"
#include "data/task_item.h"

namespace Quarno {

// Daily tasks, achievements and the run mission.
class TaskBiz {
 public:
  static constexpr int missionTaskId = 10001;

  void Init();
  // The mission after the finished ones, and its row.
  void CreateMission();
  // Refreshes the mission row from the mission.
  void UpdateMissionTask();
  // The mission's reward was taken: the next mission replaces it.
  void NextMission();
  void SkipMission();
  // "missions.index" = the mission's index - 1; flush.
  void Save();

  /* BOARD EVENTS */
  // After every merge: daily MergedBall rows in progress count one.
  void OnBallMerged();
  // A ball of `level` was placed: OwnBall achievements for that level count `count`.
  void OnBallOwned(int level, int count);
  // Pays a done row and marks it claimed; a claimed achievement of type 2 leaves its list.
  void ClaimTask(TaskItem& task);
  // When the application is on the board: the task and "more" red dots.
  void ShowRedDot();
  // The daily reset the board runs: when Now has reached the record's nextDayTime, every daily row starts
  // again and nextDayTime moves to tomorrow. True when it reset.
  bool ResetDailyTasks(GameDataModel& record);

  /* RUN EVENTS */
  void OnGame();
  void OnFinish();
  // These four reach the mission only while the application is in GAME.
  void AddScore(int n);
  void AddJump(int n);
  void AddBoost(int n);
  void AddCurrency(int n);

  /* DATA */
  TaskItem missionTask;
  std::unique_ptr<Mission> mission;
};

}  // namespace Quarno
