// A ball that drops from high onto a long track slab lands on it and rolls on along its top: the long
// tunnel's floor (12 x 2 x 370) neither lets a fast falling ball through nor bounces it, and a ball dropping
// just in front of the roller's ramp lands on its lip instead of meeting the ramp's edge; the roller's jump
// lands the ball back on the roller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "app/run/pieces.h"
#include "engine/scene/scene_file.h"
#include "tests/app/run/run_fixture.h"

namespace run_tests {
namespace {

struct Drop {
  engine::Vector3 origin;  // where the tunnel stands
  float x, z, height, speed, fall;  // where over its floor the ball starts, how high, how fast forward and down
};

class TunnelLanding : public RunTest, public testing::WithParamInterface<Drop> {
 protected:
  // The long tunnel placed at `origin`, and a ball with the run ball's body at `start` moving at `velocity`.
  void Build(const engine::Vector3& origin, const engine::Vector3& start, const engine::Vector3& velocity) {
    engine::Physics::SetGravity({0, -220, 0});  // the run's gravity
    tunnel = engine::SceneFile::InstantiatePrefab("prefabs/Run/TunnelLongLong");
    ASSERT_NE(tunnel, nullptr);
    tunnel->transform()->SetLocalPosition(origin);
    engine::GameObject* go = engine::GameObject::Create("Ball");
    go->transform()->SetLocalPosition(origin + start);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1.0f);
    sphere->SetFriction(0.0f);
    ball = go->AddComponent<engine::Rigidbody>();
    ball->SetConstraints(114);  // rotation and x frozen, as the run ball
    ball->SetCollisionDetectionMode(engine::CollisionDetectionMode::CONTINUOUS);
    Step(1);
    tunnel->SetActive(true);  // a piece waits inactive for its pool; the track's colliders are what matters here
    Step(1);
    ball->SetPosition(origin + start);
    ball->SetVelocity(velocity);
  }
  // Height of the ball's centre over the 45-degree floor's top (y = -16.5 - z in the tunnel's space), along
  // the floor's normal.
  float AboveFloorA(const engine::Vector3& origin) const {
    const engine::Vector3 p = ball->position() - origin;
    return (p.y + 16.5f + p.z) / std::sqrt(2.0f);
  }
  engine::GameObject* tunnel = nullptr;
  engine::Rigidbody* ball = nullptr;
};

TEST_P(TunnelLanding, ABallDroppingFromHighLandsOnTheLongFloorAndRollsOnItsTop) {
  const Drop& c = GetParam();
  Build(c.origin, {c.x, -16.5f - c.z + 1.0f + c.height, c.z}, {0, -c.fall, c.speed});
  bool landed = false;
  float lowest = 1e9f, highest = -1e9f;
  for (int frame = 0; frame < 120; ++frame) {
    Step(1);
    if (ball->position().z - c.origin.z > 145) break;  // under the roof
    const float above = AboveFloorA(c.origin);
    if (above < 1.5f) landed = true;
    if (landed) {
      lowest = std::min(lowest, above);
      highest = std::max(highest, above);
    }
  }
  ASSERT_TRUE(landed);
  EXPECT_GT(lowest, 0.8f);   // never sank through the top
  EXPECT_LT(highest, 1.6f);  // no bounce off the floor once on it
  EXPECT_NEAR(AboveFloorA(c.origin), 1.0f, 0.1f);
}

// Near the start and far out, as an endless run places it.
const engine::Vector3 kNear{0, 0, 0}, kFar{0, -2900, 2500};
// Heights 100 to 300 over the floor, in the middle and beside it, at the run's speeds, some already falling fast.
const Drop kDrops[] = {
    {kNear, 0, 0, 100, 30, 0},      {kNear, 4.5f, 0, 200, 45, 0},   {kNear, -4.5f, 0, 300, 60, 200},
    {kFar, 0, 0, 100, 45, 200},     {kFar, -4.5f, 0, 200, 30, 0},   {kFar, 4.5f, 0, 300, 30, 200},
    {kFar, 0, 0, 300, 60, 0},
};
INSTANTIATE_TEST_SUITE_P(Heights, TunnelLanding,
                         testing::ValuesIn(kDrops));

// The roller's upper ramp starts 1 under its piece's origin at z = -6 and falls 43 over 68 of z.
TEST_F(RunTest, ABallDroppingJustInFrontOfTheRollerRampLandsAndRollsDownIt) {
  engine::Physics::SetGravity({0, -220, 0});
  for (float z : {-9.0f, -7.5f, -6.7f, -6.0f}) {
    const engine::Vector3 origin{0, -500, 463};
    engine::GameObject* roller = engine::SceneFile::InstantiatePrefab("prefabs/Run/RollerEnd");
    ASSERT_NE(roller, nullptr);
    roller->transform()->SetLocalPosition(origin);
    engine::GameObject* go = engine::GameObject::Create("Ball");
    go->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
    auto* ball = go->AddComponent<engine::Rigidbody>();
    ball->SetConstraints(114);
    ball->SetCollisionDetectionMode(engine::CollisionDetectionMode::CONTINUOUS);
    Step(1);
    roller->SetActive(true);
    Step(1);
    ball->SetPosition(origin + engine::Vector3(1, 8, z));
    ball->SetVelocity({0, -180, 43});
    for (int i = 0; i < 40; ++i) {  // the run keeps the ball's forward speed
      ball->SetVelocity({0, ball->velocity().y, 43});
      Step(1);
    }
    const engine::Vector3 p = ball->position() - origin;
    const float ratio = 43.0f / 68.0f;
    const float above = (p.y - (-1.0f - ratio * (p.z + 6.0f))) / std::sqrt(1 + ratio * ratio);
    EXPECT_GT(p.z, 10.0f) << z;
    EXPECT_NEAR(above, 1.0f, 0.2f) << z;
    engine::Destroy(roller);
    engine::Destroy(go);
    Step(1);
  }
}

// The run ball on a roller, its speed model and contact rules as in a run: the kicker throws it high, it comes
// back down on the roller's own landing ramp and leaves the piece at its end, just over where the generator
// puts the next piece (170 on, 100 down), at the roller's speed, whatever that speed and wherever across the
// ramp. (Flying on from the kicker, it used to pass over the next piece and fall short of the one after.)
TEST_F(RunTest, TheRollersJumpComesDownOnItsOwnLandingRampAndLeavesItAtTheNextPiece) {
  LoadRun();
  App().ChangeState(AppState::GAME);
  Step(1);
  auto* ball = Ball();
  const float laneHalf = 3;
  const float kickerTop = -40.75f;  // the kicker's top edge, in the roller's space
  // Roller speeds from the first roller of a run (index 1) to the highest (index 100 and on).
  for (double speed : {55.3, 68.0, 85.0})
    for (float x : {-laneHalf, 0.0f, laneHalf}) {
      auto* roller = dynamic_cast<Quarno::Application::Entities::Roller*>(Pools()->rollerEnd->Create());
      ASSERT_NE(roller, nullptr);
      const engine::Vector3 ballAt = ball->transform()->position();
      const engine::Vector3 origin{0, ballAt.y + 3000, ballAt.z + 20};  // far over the generated track
      roller->transform()->SetPosition(origin);
      roller->SetSpeed(speed);
      const engine::Vector3 start = origin + engine::Vector3(x, -1.0f - 43.0f / 68.0f * 16 + 1.2f, 10);
      ball->transform()->SetPosition(start);
      ball->components.rigidBody->SetPosition(start);
      ball->components.rigidBody->SetVelocity({0, 0, static_cast<float>(speed)});
      ball->speed = speed;
      float highest = -1e9f;
      bool landedAgain = false;
      engine::Vector3 leaving{0, 0, 0}, leavingVelocity{0, 0, 0};
      for (int frame = 0; frame < 400 && App().state == AppState::GAME; ++frame) {
        Step(1);
        const engine::Vector3 p = ball->transform()->position() - origin;
        highest = std::max(highest, p.y);
        if (highest > kickerTop + 50 && ball->grounded) landedAgain = true;
        if (p.z > 168) {
          leaving = p;
          leavingVelocity = ball->Velocity();
          break;
        }
      }
      const std::string where = "speed " + std::to_string(speed) + " x " + std::to_string(x);
      ASSERT_EQ(App().state, AppState::GAME) << where;
      EXPECT_GT(highest, kickerTop + 50) << "the kicker threw it up, " << where;
      EXPECT_TRUE(landedAgain) << where;
      EXPECT_NEAR(leaving.y, -98, 1.5) << "it rolls off the landing ramp's end, " << where;
      EXPECT_NEAR(leaving.x, x, 0.01) << where;
      EXPECT_NEAR(leavingVelocity.z, speed, 0.01) << where;
      roller->Destroy(true);
    }
}

}  // namespace
}  // namespace run_tests
