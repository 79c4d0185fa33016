// ConMissions: the run scene's older holder of the current run mission. Only its start step and its count
// of completed missions are reached; with no mission of its own it follows the task service's current one.
#pragma once

#include <string>

#include "app/run/entity.h"

namespace Quarno {
class Mission;
}

namespace Quarno::Application {

class ConMissions : public Entities::Entity {
 public:
  static constexpr const char* kSkippedKey = "missions.skipped";
  static constexpr const char* kIndexKey = "missions.index";

  Mission* mission = nullptr;  // null: the task service's current mission
  int skipped = 0;

  Mission* GetCurrentMission() const;
  std::string GetCurrentMissionDescription() const;
  int GetCurrentMissionIndex() const;
  // The mission's index - skipped - 1 (0 with no mission).
  int GetCompleteMissions() const;
  void OnScore(int n);
  void OnCurrency(int n);
  void OnJump(int n);
  void OnBoost(int n);
  void OnGame();
  void OnFinish();
  void NextMission();
  void SkipMission();
  void Save();
  void OnMenu() {}

 protected:
  void OnStart() override;
};

}  // namespace Quarno::Application
