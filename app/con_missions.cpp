/*
 * Passes run events on to the current run mission and keeps the number of skipped missions in
 * storage. The mission is looked up through GetCurrentMission on each call, so a new mission in
 * the task service is picked up at once. Scores, currency, jumps and boosts count only while the
 * application is in GAME; the start and finish events go through in other states too.
 */
#include "app/con_missions.h"

#include "app/controller.h"
#include "data/mission.h"
#include "data/task_biz.h"
#include "engine/core/registry.h"
#include "framework/storage.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::ConMissions);

namespace Quarno::Application {

void ConMissions::OnStart() {
  Entity::OnStart();
  skipped = Storage::GetInt(kSkippedKey, 0);
}

// The holder is never given a mission of its own; the current run mission is the task service's.
Mission* ConMissions::GetCurrentMission() const {
  if (mission) return mission;
  Controller* app = Controller::Instance();
  return app && app->taskBiz ? app->taskBiz->mission.get() : nullptr;
}

std::string ConMissions::GetCurrentMissionDescription() const {
  Mission* m = GetCurrentMission();
  return m ? m->GetDescription() : std::string();
}

int ConMissions::GetCurrentMissionIndex() const {
  Mission* m = GetCurrentMission();
  return m ? m->index : 0;
}

int ConMissions::GetCompleteMissions() const {
  Mission* m = GetCurrentMission();
  // The current mission itself does not count as done: index 7 with 2 skipped gives 7 - 2 - 1 = 4.
  return m ? m->index - skipped - 1 : 0;
}

namespace {
bool InGame() {
  // Instance rather than Get, so that asking does not create the application.
  Controller* app = Controller::Instance();
  return app && app->state == AppState::GAME;
}
}  // namespace

void ConMissions::OnScore(int n) {
  if (Mission* m = GetCurrentMission(); m && InGame()) m->AddScore(n);
}
void ConMissions::OnCurrency(int n) {
  if (Mission* m = GetCurrentMission(); m && InGame()) m->AddCurrency(n);
}
void ConMissions::OnJump(int n) {
  if (Mission* m = GetCurrentMission(); m && InGame()) m->AddJump(n);
}
void ConMissions::OnBoost(int n) {
  if (Mission* m = GetCurrentMission(); m && InGame()) m->AddBoost(n);
}

void ConMissions::OnGame() {
  if (Mission* m = GetCurrentMission()) m->OnGame();
}

void ConMissions::OnFinish() {
  Mission* m = GetCurrentMission();
  if (!m) return;
  m->OnFinish();
  if (m->state == MissionState::COMPLETE) NextMission();
}

void ConMissions::NextMission() { Save(); }

void ConMissions::SkipMission() {
  ++skipped;
  NextMission();
}

void ConMissions::Save() {
  // Written one lower than the mission's index (5 is stored as 4); with no mission the stored
  // value stays as it was.
  if (Mission* m = GetCurrentMission()) Storage::SetInt(kIndexKey, m->index - 1);
  Storage::SetInt(kSkippedKey, skipped);
  Storage::Save();
}

}  // namespace Quarno::Application
