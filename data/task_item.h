// One daily task or achievement (a "DailyTask" row) with its progress kept in preference keys.
#pragma once

#include <string>

#include "data/currency_type.h"
#include "data/task_logic.h"

namespace Quarno {

// A task row. `state`: 0 in progress, 1 done and waiting to be claimed, 2 claimed.
class TaskItem {
 public:
  static constexpr int DAILY = 1;       // taskType of a daily task
  static constexpr int ACHIEVEMENT = 2;  // taskType of an achievement that leaves its list once claimed

  int oid = 0;
  int taskId = 0;
  int taskType = 0;
  TaskLogic taskLogic = TaskLogic::None;
  std::string taskName;
  std::string taskDesc;
  int acceptLevel = 0;
  int conditionLevel = 0;
  int target = 0;
  CurrencyType awardType = CurrencyType::COIN;
  int awardNum = 0;
  std::string icon;
  int state = 0;
  int progress = 0;

  // Reads progress and state from "task.<taskId>.complete" and "task.<taskId>.state".
  void Load();
  // Writes both keys; flushes the preference store when `flush` is set.
  void Save(bool flush);
};

}  // namespace Quarno
