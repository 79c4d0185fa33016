// Contact and trigger hooks: who hears them, in which order, and what a switched-off collider sends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Vector3;

// Holds its body's velocity before every step.
class Cruise : public engine::Behaviour {
 public:
  Vector3 velocity{0, 0, 0};
  void FixedUpdate() override { GetComponent<engine::Rigidbody>()->SetVelocity(velocity); }
};

using Contacts = PhysicsTest;

TEST_F(Contacts, TriggerEnterStayExitReachBothObjectsAndTheBodyAboveAChildCollider) {
  engine::BoxCollider* gate = Box("Gate", {0, 0, 0}, {2, 2, 2});
  gate->SetTrigger(true);
  gate->gameObject()->tag = "BOOST";
  Journal(gate);
  // The ball's body is on the parent, its collider on a child.
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->transform()->SetLocalPosition({-5, 0, 0});
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  ball->AddComponent<Cruise>()->velocity = {6, 0, 0};
  engine::GameObject* shell = engine::GameObject::Create("Shell", ball->transform());
  shell->AddComponent<engine::SphereCollider>();
  Journal(body);
  Journal(shell->GetComponent<engine::SphereCollider>());

  Step(120);
  for (const char* self : {"Gate", "Ball", "Shell"}) {
    EXPECT_EQ(Count(self, "trigger-enter"), 1) << self;
    EXPECT_EQ(Count(self, "trigger-exit"), 1) << self;
    EXPECT_GT(Count(self, "trigger-stay"), 10) << self;
    EXPECT_EQ(Count(self, "enter"), 0) << self;
    EXPECT_LT(Find(self, "trigger-enter", self == std::string("Gate") ? "Shell" : "Gate"),
              Find(self, "trigger-exit", self == std::string("Gate") ? "Shell" : "Gate"));
  }
  // The ball passed through untouched.
  EXPECT_NEAR(body->velocity().x, 6, 1e-4f);
  EXPECT_EQ(shell->GetComponent<engine::SphereCollider>()->attachedRigidbody(), body);
}

TEST_F(Contacts, CollisionCarriesOtherColliderTagParentAndContacts) {
  engine::GameObject* plate = engine::GameObject::Create("Plate");
  plate->transform()->SetLocalPosition({0, -1, 0});
  engine::BoxCollider* floor = Box("Floor", {0, 0, 0}, {10, 2, 10}, {0, 0, 0}, plate->transform());
  floor->gameObject()->tag = "SLOP";
  engine::Rigidbody* ball = Ball("Ball", {0, 3, 0});
  ContactJournal* heard = Journal(ball);
  Journal(floor);
  Step(90);
  ASSERT_EQ(Count("Ball", "enter", "Floor"), 1);
  EXPECT_EQ(Count("Floor", "enter", "Ball"), 1);
  EXPECT_GT(Count("Ball", "stay", "Floor"), 5);
  const engine::Collision& c = heard->last;
  EXPECT_EQ(c.collider, floor);
  EXPECT_EQ(c.gameObject()->tag, "SLOP");
  EXPECT_EQ(c.transform()->parent(), plate->transform());
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GE(c.contactCount(), 1);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-4f);  // from the floor towards the ball
  EXPECT_NEAR(c.GetContact(0).point.y, 0, 0.02f);
  EXPECT_EQ(c.GetContact(0).otherCollider, floor);

  // Landing from 3.5 units up: the enter sees the approach speed.
  events.clear();
  ball->SetPosition({0, 4, 0});
  ball->SetVelocity({0, 0, 0});
  Step(60);
  ASSERT_EQ(Count("Ball", "enter", "Floor"), 1);
  EXPECT_NEAR(heard->enterVelocity.y, -std::sqrt(2 * 9.81f * 3.5f), 0.3f);
}

TEST_F(Contacts, PassingFromOneBoxToTheNextExitsTheFirstBeforeEnteringTheSecond) {
  Journal(Box("First", {0, -0.5f, -5}, {4, 1, 10}));
  Journal(Box("Second", {0, -0.5f, 5.5f}, {4, 1, 10}));
  engine::Rigidbody* ball = Ball("Ball", {0, 0.5f, -1.5f});
  ball->SetUseGravity(false);
  ball->gameObject()->AddComponent<Cruise>()->velocity = {0, 0, 60};
  Journal(ball);
  Step(8);
  const int exitFirst = Find("Ball", "exit", "First");
  const int enterSecond = Find("Ball", "enter", "Second");
  ASSERT_GE(exitFirst, 0);
  ASSERT_GE(enterSecond, 0);
  EXPECT_EQ(events[exitFirst].frame, events[enterSecond].frame) << "the hand-over is one step";
  EXPECT_LT(exitFirst, enterSecond);
  // Every exit of that step, on both sides, comes before any enter.
  const int step = events[exitFirst].frame;
  bool enterSeen = false;
  for (const ContactEvent& e : events) {
    if (e.frame != step) continue;
    if (e.kind == "enter") enterSeen = true;
    if (e.kind == "exit") {
      EXPECT_FALSE(enterSeen) << e.self << " exit after an enter";
    }
  }
}

enum class SwitchOff { DISABLE_COLLIDER, DEACTIVATE_OBJECT, DESTROY_OBJECT, DESTROY_FROM_ENTER_HOOK };

// Destroys the floor from the ball's own enter hook.
class DestroyOnEnter : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& c) override { engine::Destroy(c.gameObject()); }
};

class SwitchedOff : public PhysicsTest, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(SwitchedOff, ColliderSwitchedOffMidContactSendsNoExit) {
  engine::BoxCollider* floor = Box("Floor", {0, -1, 0}, {10, 2, 10});
  Journal(floor);
  engine::Rigidbody* ball = Ball("Ball", {0, 0.55f, 0});
  Journal(ball);
  if (GetParam() == SwitchOff::DESTROY_FROM_ENTER_HOOK) ball->gameObject()->AddComponent<DestroyOnEnter>();
  Step(15);
  ASSERT_EQ(Count("Ball", "enter", "Floor"), 1);
  switch (GetParam()) {
    case SwitchOff::DISABLE_COLLIDER: floor->SetEnabled(false); break;
    case SwitchOff::DEACTIVATE_OBJECT: floor->gameObject()->SetActive(false); break;
    case SwitchOff::DESTROY_OBJECT: engine::Destroy(floor->gameObject()); break;
    case SwitchOff::DESTROY_FROM_ENTER_HOOK: break;
  }
  const size_t before = events.size();
  Step(30);
  for (size_t i = before; i < events.size(); ++i) ADD_FAILURE() << events[i].self << " " << events[i].kind;
  if (GetParam() == SwitchOff::DESTROY_FROM_ENTER_HOOK) {
    EXPECT_EQ(Count("Floor", "enter"), 1);  // the floor's own side of that enter still ran
    EXPECT_EQ(Count("Ball", "stay"), 0);
  }
  EXPECT_LT(ball->transform()->position().y, 0.0f) << "nothing left to stand on";
}

std::string SwitchName(const ::testing::TestParamInfo<SwitchOff>& info) {
  const char* names[] = {"DisableCollider", "DeactivateObject", "DestroyObject", "DestroyFromEnterHook"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchedOff,
                         ::testing::Values(SwitchOff::DISABLE_COLLIDER, SwitchOff::DEACTIVATE_OBJECT,
                                           SwitchOff::DESTROY_OBJECT, SwitchOff::DESTROY_FROM_ENTER_HOOK),
                         SwitchName);

TEST_F(Contacts, ReenabledColliderEntersAgainAndStaticCollidersFollowScaledMovingParents) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->transform()->SetLocalScale({2, 2, 2});
  engine::BoxCollider* step = Box("Step", {0, -0.5f, 0}, {4, 1, 4}, {0, 0, 0}, holder->transform());
  engine::Rigidbody* ball = Ball("Ball", {0, 3, 0});
  Journal(ball);
  Step(90);
  // World scale 2: the top is at y = 0.
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({3.9f, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, step);
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_FALSE(engine::Physics::Raycast({4.1f, 10, 0}, {0, -1, 0}));

  // Moving the parent moves the static box: the ball rides up on it.
  holder->transform()->SetLocalPosition({0, 1, 0});
  Step(30);
  EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.05f);
  ASSERT_TRUE(engine::Physics::Raycast({0, 10, 3}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);

  step->SetEnabled(false);
  Step(2);
  step->SetEnabled(true);
  events.clear();
  ball->SetPosition({0, 1.5f, 0});
  ball->SetVelocity({0, 0, 0});
  Step(10);
  EXPECT_EQ(Count("Ball", "enter", "Step"), 1);
}

TEST_F(Contacts, LayerMatrixAndTriggersNeedABody) {
  engine::Physics::IgnoreLayerCollision(8, 9);
  engine::BoxCollider* floor = Box("Floor", {0, -1, 0}, {10, 2, 10});
  floor->gameObject()->layer = 9;
  engine::Rigidbody* ghost = Ball("Ghost", {0, 0.6f, 0});
  ghost->gameObject()->layer = 8;
  engine::Rigidbody* solid = Ball("Solid", {3, 0.6f, 0});
  // Two static triggers overlapping each other report nothing.
  engine::BoxCollider* a = Box("A", {20, 0, 0}, {2, 2, 2});
  engine::BoxCollider* b = Box("B", {20.5f, 0, 0}, {2, 2, 2});
  a->SetTrigger(true);
  Journal(a);
  Journal(b);
  Step(60);
  EXPECT_LT(ghost->transform()->position().y, -2.0f);
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, 1 << 3));
  EXPECT_TRUE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, 1 << 9));
  EXPECT_TRUE(events.empty());

  // A paused (kinematic) body resting inside a trigger keeps reporting it.
  engine::Rigidbody* paused = Ball("Paused", {19.1f, 0, 0}, 0.3f);  // inside A, clear of B
  paused->SetUseGravity(false);
  Step(2);
  paused->SetKinematic(true);
  Step(10);
  EXPECT_EQ(Count("A", "trigger-enter", "Paused"), 1);
  EXPECT_EQ(Count("A", "trigger-exit", "Paused"), 0);
  EXPECT_GE(Count("A", "trigger-stay", "Paused"), 10);
}

}  // namespace
}  // namespace physics_test
