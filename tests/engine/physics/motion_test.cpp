// Bodies in motion: rolling, fast impacts, pressing, kinematic carriers, pausing, forces and repeatability.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Vector3;

// Sets a velocity on its body before every physics step, as the run's ball does.
class HoldVelocity : public engine::Behaviour {
 public:
  Vector3 velocity{0, 0, 0};
  void FixedUpdate() override { GetComponent<engine::Rigidbody>()->SetVelocity(velocity); }
};

class Motion : public PhysicsTest {
 protected:
  std::vector<Vector3> RunCourse();
};

TEST_F(Motion, SphereRollsDownTiltedBoxAndLeavesAtItsLowerEdge) {
  const float degrees = 15.0f, halfLength = 10.0f, radius = 0.5f;
  const float theta = glm::radians(degrees);
  engine::BoxCollider* slope = Box("Slope", {0, 0, 0}, {4, 0.5f, 2 * halfLength}, {degrees, 0, 0});
  Journal(slope);
  // Down the slope is +z; the ball starts at rest 1 unit below the upper edge.
  const Vector3 down(0, -std::sin(theta), std::cos(theta));
  const Vector3 up(0, std::cos(theta), std::sin(theta));
  const Vector3 start = down * (1.0f - halfLength) + up * (0.25f + radius);
  engine::Rigidbody* ball = Ball("Ball", start, radius);
  ball->SetAngularDrag(0);

  int exitFrame = -1;
  Vector3 exitPosition(0);
  for (int frame = 1; frame <= 600 && exitFrame < 0; ++frame) {
    Step();
    if (Count("Slope", "exit") > 0) {
      exitFrame = frame;
      exitPosition = ball->transform()->position();
    }
  }
  ASSERT_GT(exitFrame, 0) << "the ball never left the slope";
  // A solid sphere rolling without slipping: a = 5/7 g sin(theta) along the slope.
  const float a = 5.0f / 7.0f * 9.81f * std::sin(theta);
  const float travel = 2 * halfLength - 1.0f;
  const float expectedSeconds = std::sqrt(2 * travel / a);
  EXPECT_NEAR(exitFrame / 60.0f, expectedSeconds, 0.03f * expectedSeconds);
  const float along = glm::dot(exitPosition - start, down);
  EXPECT_NEAR(along, travel, 0.35f);
  EXPECT_NEAR(exitPosition.x, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(exitPosition - start, up), 0.0f, 0.15f);
  // It rolls rather than slides: contact-point speed near zero.
  const float spin = glm::length(ball->angularVelocity()) * radius;
  EXPECT_NEAR(spin, glm::length(ball->velocity()), 0.05f * glm::length(ball->velocity()));
}

struct FastCase {
  const char* name;
  Vector3 start, velocity, slabCenter, slabSize;
  int axis;          // axis of travel
  float stopBefore;  // the ball's centre must stay on this side of the slab's face (sign of travel)
};

std::string FastName(const ::testing::TestParamInfo<FastCase>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
}

class FastImpact : public PhysicsTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(FastImpact, ContinuousSphereAt250DoesNotPassThroughTwoUnitSlab) {
  const FastCase& c = GetParam();
  Box("Slab", c.slabCenter, c.slabSize);
  engine::Rigidbody* ball = Ball("Ball", c.start);
  ball->SetUseGravity(false);
  ball->SetCollisionDetectionMode(engine::CollisionDetectionMode::CONTINUOUS);
  ball->SetVelocity(c.velocity);
  const float sign = c.velocity[c.axis] > 0 ? 1.0f : -1.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    const float p = ball->transform()->position()[c.axis];
    ASSERT_LE(sign * (p - c.stopBefore), 0.1f) << c.name << " frame " << frame;
  }
  EXPECT_LE(sign * ball->velocity()[c.axis], 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FastImpact,
    ::testing::Values(FastCase{"falling onto a floor", {0, 20, 0}, {0, -250, 0}, {0, 0, 0}, {10, 2, 10}, 1, 1.5f},
                      FastCase{"rolling into a wall", {0, 0, -20}, {0, 0, 250}, {0, 0, 0}, {10, 10, 2}, 2, -1.5f},
                      FastCase{"slanted", {-20, 20, 0}, {177, -177, 0}, {0, 0, 0}, {40, 2, 10}, 1, 1.5f},
                      FastCase{"onto a long plate", {0, 20, 90}, {0, -250, 0}, {0, 0, 0}, {6, 2, 300}, 1, 1.5f}),
    FastName);

TEST_F(Motion, SpherePressedIntoFloorNeitherSinksNorJitters) {
  Box("Floor", {0, -1, 0}, {10, 2, 600});
  engine::Rigidbody* ball = Ball("Ball", {0, 0.5f, -250});
  ball->SetCollisionDetectionMode(engine::CollisionDetectionMode::CONTINUOUS);
  auto* hold = ball->gameObject()->AddComponent<HoldVelocity>();
  hold->velocity = {0, -200, 40};
  Step(10);
  float low = 1e9f, high = -1e9f;
  for (int frame = 0; frame < 240; ++frame) {
    Step();
    const float y = ball->transform()->position().y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_GT(low, 0.5f - 0.02f);
  EXPECT_LT(high - low, 0.005f);
  EXPECT_NEAR(ball->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(ball->transform()->position().z, -250 + 40 * 250 / 60.0f, 0.5f);
}

TEST_F(Motion, FastBallCrossesFlushSeamsWithoutBumping) {
  // Twenty plates end to end, as the track lays them, and one slope-to-plate joint.
  for (int i = 0; i < 20; ++i) Box("Plate", {0, -1, 15.63f * i}, {6, 2, 15.63f});
  engine::Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
  ball->SetCollisionDetectionMode(engine::CollisionDetectionMode::CONTINUOUS);
  float highest = 0;
  for (int frame = 0; frame < 280; ++frame) {
    ball->SetVelocity({0, ball->velocity().y, 60});
    Step();
    highest = std::max(highest, ball->transform()->position().y);
  }
  EXPECT_GT(ball->transform()->position().z, 250);
  EXPECT_LT(highest, 0.5f + 0.01f);
  EXPECT_GT(ball->transform()->position().y, 0.5f - 0.01f);
}

TEST_F(Motion, KinematicBoxMovedEachFrameCarriesAndPushesTheSphere) {
  // Carried: a lift rises under a resting ball.
  engine::BoxCollider* lift = Box("Lift", {0, -0.5f, 0}, {4, 1, 4});
  lift->gameObject()->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  engine::Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
  Step(10);
  for (int frame = 0; frame < 90; ++frame) {
    lift->transform()->Translate({0, 0.05f, 0});  // as a tween would, between steps
    Step();
  }
  const float top = lift->transform()->position().y + 0.5f;
  EXPECT_NEAR(ball->transform()->position().y, top + 0.5f, 0.06f);
  EXPECT_GT(ball->velocity().y, 2.0f);

  // Pushed: a wall sweeps along the lift and shoves the ball ahead of it.
  engine::BoxCollider* wall = Box("Wall", {-1.5f, top + 1, 0}, {0.5f, 2, 4});
  auto* wallBody = wall->gameObject()->AddComponent<engine::Rigidbody>();
  wallBody->SetKinematic(true);
  const float x0 = ball->transform()->position().x;
  for (int frame = 0; frame < 20; ++frame) {
    lift->transform()->Translate({0, 0.05f, 0});
    wallBody->MovePosition(wall->transform()->position() + Vector3(0.05f, 0.05f, 0));
    Step();
  }
  const float face = wall->transform()->position().x + 0.25f;
  EXPECT_GT(ball->transform()->position().x, x0 + 0.2f);
  EXPECT_GE(ball->transform()->position().x, face + 0.5f - 0.05f);
}

TEST_F(Motion, PausedBodyResumesItsMotion) {
  auto launch = [this] {
    engine::Rigidbody* ball = Ball("Ball", {0, 10, 0});
    ball->SetAngularDrag(0);
    ball->SetVelocity({3, 8, 2});
    ball->SetAngularVelocity({1, 2, 3});
    return ball;
  };
  engine::Rigidbody* reference = launch();
  Step(50);
  const Vector3 expectedPosition = reference->transform()->position();
  const engine::Quaternion expectedRotation = reference->transform()->rotation();
  const Vector3 expectedVelocity = reference->velocity();
  engine::Application::Get().ResetForTests();

  engine::Rigidbody* ball = launch();
  Step(20);
  // Pause: keep the velocities, then stop simulating.
  const Vector3 v = ball->velocity(), w = ball->angularVelocity();
  ball->SetKinematic(true);
  const Vector3 held = ball->transform()->position();
  Step(30);
  EXPECT_EQ(ball->transform()->position(), held);
  // Resume: velocities back first, then simulation on.
  ball->SetVelocity(v);
  ball->SetAngularVelocity(w);
  ball->SetKinematic(false);
  Step(30);
  EXPECT_LT(glm::distance(ball->transform()->position(), expectedPosition), 1e-4f);
  EXPECT_LT(glm::distance(ball->velocity(), expectedVelocity), 1e-4f);
  EXPECT_GT(std::abs(glm::dot(ball->transform()->rotation(), expectedRotation)), 1 - 1e-5f);
}

TEST_F(Motion, BouncinessIsAveragedBetweenTheTwoSurfaces) {
  engine::BoxCollider* floor = Box("Floor", {0, -1, 0}, {10, 2, 10});
  floor->SetBounciness(1);
  engine::Rigidbody* ball = Ball("Ball", {0, 3, 0});
  ball->GetComponent<engine::SphereCollider>()->SetBounciness(0.6f);
  auto reboundHeight = [&] {
    float peak = 0;
    bool landed = false;
    for (int frame = 0; frame < 150; ++frame) {
      Step();
      const float y = ball->transform()->position().y;
      if (y < 0.6f) landed = true;
      if (landed) peak = std::max(peak, y);
    }
    return peak - 0.5f;
  };
  // Restitution 0.8: the ball climbs back to about 0.64 of its 2.5 unit fall.
  EXPECT_NEAR(reboundHeight(), 0.64f * 2.5f, 0.15f);
}

TEST_F(Motion, SleepingBodyWakesWhenItsFloorGoesOrItIsPushed) {
  engine::BoxCollider* floor = Box("Floor", {0, -1, 0}, {10, 2, 10});
  engine::Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
  Step(5);
  ball->Sleep();
  Step(10);
  EXPECT_TRUE(ball->IsSleeping());
  EXPECT_EQ(ball->velocity(), Vector3(0));
  floor->SetEnabled(false);
  Step(10);
  EXPECT_FALSE(ball->IsSleeping());
  EXPECT_LT(ball->transform()->position().y, 0.4f);

  floor->SetEnabled(true);
  ball->SetPosition({0, 0.5f, 0});
  ball->SetVelocity({0, 0, 0});
  Step(5);
  ball->Sleep();
  ball->AddForce({0, 0, 3}, engine::ForceMode::VELOCITY_CHANGE);
  Step(10);
  EXPECT_FALSE(ball->IsSleeping());
  EXPECT_GT(ball->transform()->position().z, 0.3f);
}

struct ForceCase {
  engine::ForceMode mode;
  float expectedSpeed;  // after one step, for a push of 10 on a body of mass 2
};

std::string ForceName(const ::testing::TestParamInfo<ForceCase>& info) {
  const char* names[] = {"FORCE", "ACCELERATION", "IMPULSE", "VELOCITY_CHANGE"};
  return names[static_cast<int>(info.param.mode)];
}

class Forces : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(Forces, ModesScaleByMassAndStep) {
  engine::Rigidbody* ball = Ball("Ball", {0, 0, 0});
  ball->SetUseGravity(false);
  ball->SetMass(2);
  ball->SetAngularDrag(0);
  Step();
  ball->AddForce({10, 0, 0}, GetParam().mode);
  Step();
  EXPECT_NEAR(ball->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Forces,
                         ::testing::Values(ForceCase{engine::ForceMode::FORCE, 5.0f / 60},
                                           ForceCase{engine::ForceMode::ACCELERATION, 10.0f / 60},
                                           ForceCase{engine::ForceMode::IMPULSE, 5.0f},
                                           ForceCase{engine::ForceMode::VELOCITY_CHANGE, 10.0f}),
                         ForceName);

TEST_F(Motion, ConstraintsGravityDragAndExplosion) {
  engine::Rigidbody* frozen = Ball("Frozen", {0, 5, 0});
  frozen->SetConstraints(engine::RigidbodyConstraints::FREEZE_POSITION_Y);
  engine::Rigidbody* floating = Ball("Floating", {0, 5, 10});
  floating->SetUseGravity(false);
  floating->SetDrag(1);
  floating->SetVelocity({6, 0, 0});
  engine::Rigidbody* blasted = Ball("Blasted", {0, 5, -10});
  blasted->SetUseGravity(false);
  Step();
  blasted->AddExplosionForce(100, {-1, 5, -10}, 2, engine::ForceMode::IMPULSE);
  Step(59);
  EXPECT_FLOAT_EQ(frozen->transform()->position().y, 5);
  EXPECT_EQ(frozen->velocity().y, 0);
  // v *= 1 / (1 + drag * dt) per step.
  EXPECT_NEAR(floating->velocity().x, 6 * std::pow(1 / (1 + 1 / 60.0f), 60.0f), 1e-3f);
  // Half power at half the radius, straight away from the centre.
  EXPECT_NEAR(blasted->velocity().x, 50, 1e-3f);
  EXPECT_NEAR(blasted->velocity().y, 0, 1e-5f);

  engine::Physics::SetGravity({0, 0, 0});
  engine::Rigidbody* weightless = Ball("Weightless", {0, 5, 20});
  Step(30);
  EXPECT_EQ(weightless->transform()->position(), Vector3(0, 5, 20));
}

// A run with slopes, a lift, a trigger gate and a steered ball, as positions per frame.
std::vector<Vector3> Motion::RunCourse() {
  std::vector<Vector3> out;
  for (int i = 0; i < 6; ++i) Box("Step", {0, -3.0f * i, 12.0f * i}, {6, 1, 11}, {12, 0, 0});
  Box("Gate", {0, -6, 24}, {6, 4, 2})->SetTrigger(true);
  engine::BoxCollider* lift = Box("Lift", {0, -19, 70}, {6, 1, 10});
  lift->gameObject()->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  std::vector<engine::Rigidbody*> balls;
  for (int i = 0; i < 3; ++i) {
    engine::Rigidbody* b = Ball("Ball", {-1.5f + 1.5f * i, 1.0f + i, -3.0f + i});
    b->SetCollisionDetectionMode(engine::CollisionDetectionMode::CONTINUOUS);
    balls.push_back(b);
  }
  for (int frame = 0; frame < 600; ++frame) {
    lift->transform()->Translate({0, std::sin(frame * 0.05f) * 0.1f, 0});
    Vector3 p = balls[0]->transform()->localPosition();
    p.x = std::sin(frame * 0.1f);  // steered sideways, velocity untouched
    balls[0]->transform()->SetLocalPosition(p);
    Step();
    for (engine::Rigidbody* b : balls) out.push_back(b->transform()->position());
  }
  return out;
}

TEST_F(Motion, TwoHeadlessRunsOf600FramesGiveIdenticalPositions) {
  const std::vector<Vector3> first = RunCourse();
  engine::Application::Get().ResetForTests();
  const std::vector<Vector3> second = RunCourse();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
  // The course really moved the balls.
  EXPECT_GT(glm::distance(first.front(), first.back()), 20.0f);
}

}  // namespace
}  // namespace physics_test
