// The old mission holder: it follows the task service's current mission and counts the completed ones.
#include <gtest/gtest.h>

#include "app/con_missions.h"
#include "app/controller.h"
#include "data/mission.h"
#include "data/task_biz.h"
#include "engine/core/game_object.h"
#include "framework/storage.h"
#include "tests/app/app_fixture.h"

namespace {

using Quarno::Application::ConMissions;

using MissionsHolderTest = app_tests::AppTest;

TEST_F(MissionsHolderTest, CountsCompletedMissionsOfTheCurrentRunMission) {
  // The skip count is stored before the holder exists, so the 1 expected below can only have been
  // read from storage.
  Quarno::Storage::SetInt(ConMissions::kSkippedKey, 1);
  Quarno::Application::Controller& app = App();
  auto* holder = engine::GameObject::Create("Missions")->AddComponent<ConMissions>();
  Step(1);
  EXPECT_EQ(holder->skipped, 1);
  ASSERT_NE(holder->GetCurrentMission(), nullptr);
  // The holder hands out the service's own mission, not a copy, so the index written through it
  // next changes the mission that the whole application uses.
  EXPECT_EQ(holder->GetCurrentMission(), app.taskBiz->mission.get());
  holder->GetCurrentMission()->index = 5;
  EXPECT_EQ(holder->GetCompleteMissions(), 3);
  EXPECT_EQ(holder->GetCurrentMissionIndex(), 5);
  EXPECT_FALSE(holder->GetCurrentMissionDescription().empty());

  holder->SkipMission();
  // Both keys are read back from storage with no frame stepped in between, so SkipMission has to
  // save at once.
  EXPECT_EQ(Quarno::Storage::GetInt(ConMissions::kSkippedKey), 2);
  EXPECT_EQ(Quarno::Storage::GetInt(ConMissions::kIndexKey), 4);
}

// App() is not called here, unlike in the test above. Callers must be ready for a null mission.
TEST_F(MissionsHolderTest, WithoutTheApplicationThereIsNoMission) {
  auto* holder = engine::GameObject::Create("Missions")->AddComponent<ConMissions>();
  Step(1);
  EXPECT_EQ(holder->GetCurrentMission(), nullptr);
  EXPECT_EQ(holder->GetCompleteMissions(), 0);
  holder->OnScore(10);  // nothing to reach, no crash
  holder->OnFinish();
}

}  // namespace
