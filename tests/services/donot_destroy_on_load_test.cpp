#include "services/donot_destroy_on_load.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

class DonotDestroyOnLoadTest : public testing_support::EngineTest {};

TEST_F(DonotDestroyOnLoadTest, ItsObjectSurvivesASceneLoadOnceStarted) {
  engine::Ref<engine::GameObject> kept = engine::GameObject::Create("Kept");
  kept->AddComponent<Quarno::Services::DonotDestroyOnLoad>();
  engine::Ref<engine::GameObject> other = engine::GameObject::Create("Other");
  Step(1);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("First").empty());
  Step(1);
  EXPECT_NE(kept, nullptr);
  EXPECT_EQ(other, nullptr);
}

}  // namespace
