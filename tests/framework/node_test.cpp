// Node lifecycle, tween sequence bookkeeping, pools, and the screen/popup show-hide protocol.
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/pool.h"
#include "framework/screen.h"
#include "framework/tweener_families.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quarno::Node;

struct Counting : Node {
  int starts = 0, creates = 0, destroys = 0;
  void OnStart() override { ++starts; }
  void OnCreate() override { ++creates; }
  void OnDestroyed() override { ++destroys; }
};
ENGINE_REGISTER_COMPONENT_AS(Counting, "Test::Counting");

class NodeTest : public testing_support::EngineTest {
 protected:
  Counting* Make(bool created, bool autocreate = false) {
    auto* go = engine::GameObject::Create("n");
    go->SetActive(false);
    auto* n = go->AddComponent<Counting>();
    n->states.create = created;
    n->autocreate = autocreate;
    go->SetActive(true);
    return n;
  }
};

TEST_F(NodeTest, StartStepHidesUnmarkedNodesAndCreatesMarkedOnes) {
  Counting* hidden = Make(false);
  Counting* automatic = Make(false, true);
  Counting* marked = Make(true);
  Step();
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_EQ(hidden->destroys, 0);  // hidden without OnDestroyed
  EXPECT_EQ(hidden->starts, 1);
  EXPECT_TRUE(automatic->gameObject()->activeSelf());
  EXPECT_EQ(automatic->creates, 1);
  EXPECT_TRUE(marked->gameObject()->activeSelf());
  EXPECT_EQ(marked->creates, 0);  // already created: Create(true) changes nothing
}

TEST_F(NodeTest, CreateAndDestroyWithAndWithoutAction) {
  Counting* n = Make(false);
  Step();
  EXPECT_EQ(n->Create(false), n);
  EXPECT_TRUE(n->gameObject()->activeSelf());
  EXPECT_EQ(n->creates, 0);
  EXPECT_EQ(n->Create(true), n);  // already created
  EXPECT_EQ(n->creates, 0);
  n->Destroy(true);
  EXPECT_EQ(n->destroys, 1);
  EXPECT_FALSE(n->gameObject()->activeSelf());
  n->Destroy(true);  // already destroyed: nothing
  EXPECT_EQ(n->destroys, 1);
  n->gameObject()->SetActive(true);
  n->Destroy(false);  // deactivates again, no hook
  EXPECT_FALSE(n->gameObject()->activeSelf());
  EXPECT_EQ(n->destroys, 1);
}

TEST_F(NodeTest, CreatingANeverActiveNodeRunsOnStartBeforeOnCreate) {
  auto* go = engine::GameObject::Create("n");
  go->SetActive(false);
  struct Order : Node {
    std::vector<std::string> log;
    void OnStart() override { log.push_back("start"); }
    void OnCreate() override { log.push_back("create"); }
  };
  auto* n = go->AddComponent<Order>();
  n->Create(true);
  EXPECT_EQ(n->log, (std::vector<std::string>{"start", "create"}));
  Step();
  EXPECT_EQ(n->log.size(), 2u);  // the start step finds it created
}

TEST_F(NodeTest, DisableSparesButtonAnimationAndDestroyWithActionStopsAll) {
  Counting* n = Make(true);
  Step();
  n->Sequence({Quarno::Tweener_Scale::Scale(n, 5, 2), Quarno::Tweener_Misc::Name(n, Quarno::Tweener::kButtonAnimation)});
  n->Sequence({Quarno::Tweener_Move::Move(n, 5, 10, 0)});
  Step();
  n->Destroy(false);
  ASSERT_EQ(n->GetTweens().size(), 1u);
  EXPECT_EQ(n->GetTweens()[0].Id(), Quarno::Tweener::kButtonAnimation);
  n->Create(true);
  n->Destroy(true);
  EXPECT_TRUE(n->GetTweens().empty());
}

TEST_F(NodeTest, SequencesCloseAndNamedOnesAreFoundWhilePlaying) {
  Counting* n = Make(true);
  Step();
  Quarno::Tweener_Move::Move(n, 0.5, 1, 0);
  Quarno::Tweener_Scale::Scale(n, 0.5, 2);
  EXPECT_EQ(n->GetTweens().size(), 1u);  // both in one open sequence
  n->Sequence({Quarno::Tweener_Misc::Name(n, "walk")});
  n->Sequence({Quarno::Tweener_Delay::Delay(n, 1, 1)});
  EXPECT_EQ(n->GetTweens().size(), 2u);
  Step();
  EXPECT_TRUE(n->GetTween("walk").IsActive());
  Step(40);  // 0.5 s move + 0.5 s scale = 1 s
  Step(30);
  EXPECT_FALSE(n->GetTween("walk").IsActive());
  EXPECT_FLOAT_EQ(n->transform()->localPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(n->transform()->localScale().y, 2.0f);
}

TEST_F(NodeTest, ABuilderAfterAStoppedOpenSequenceOpensANewOne) {
  Counting* n = Make(true);
  Step();
  Quarno::Tweener_Move::Move(n, 1, 5, 0);  // left open
  n->StopTweens(false);
  Quarno::Tweener_Move::Move(n, 0.5, 3, 0);
  Step(40);
  EXPECT_FLOAT_EQ(n->transform()->localPosition().x, 3.0f);
}

TEST_F(NodeTest, PauseTwiceKeepsFirstStateAndResumeWithoutPauseDoesNothing) {
  Counting* n = Make(true);
  Step();
  Quarno::Node_Pause::Resume(n);
  EXPECT_FALSE(n->pause.state);
  n->Sequence({Quarno::Tweener_Move::Move(n, 1, 10, 0)});
  Step(10);
  Quarno::Node_Pause::Pause(n);
  Quarno::Node_Pause::Pause(n);
  const float x = n->transform()->localPosition().x;
  Step(10);
  EXPECT_FLOAT_EQ(n->transform()->localPosition().x, x);
  Quarno::Node_Pause::Resume(n);
  Step(10);
  EXPECT_GT(n->transform()->localPosition().x, x);
}

class PoolTest : public testing_support::EngineTest {
 protected:
  Quarno::Pool* pool = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    auto* templ = engine::GameObject::Create("template");
    templ->SetActive(false);
    templ->AddComponent<Counting>();
    pool = engine::GameObject::Create("pool")->AddComponent<Quarno::Pool>();
    pool->reference = templ;
  }
};

TEST_F(PoolTest, PacksLiveCopiesAndReusesTheLastReleased) {
  Node* a = pool->Create();
  EXPECT_EQ(pool->Count(), 1);
  EXPECT_EQ(pool->parameters.index, 0);
  EXPECT_EQ(pool->parameters.capacity, 1);
  Node* b = pool->Create();
  a->Destroy(true);
  EXPECT_EQ(pool->Element(0), b);
  EXPECT_EQ(b->poolIndex, 0);
  EXPECT_EQ(pool->Element(1), a);
  EXPECT_EQ(a->poolIndex, 1);
  EXPECT_EQ(pool->Count(), 1);
  EXPECT_EQ(pool->Create(), a);  // reused, no new copy
  EXPECT_EQ(pool->parameters.capacity, 2);
}

TEST_F(PoolTest, ASecondReleaseOfASpareCopyKeepsThePacking) {
  Node* a = pool->Create();
  Node* b = pool->Create();
  a->Destroy(true);
  a->gameObject()->SetActive(true);
  a->Destroy(false);  // released again: ignored by the pool
  EXPECT_EQ(pool->Count(), 1);
  EXPECT_EQ(pool->Element(0), b);
}

TEST_F(PoolTest, RecycleAllKeepsCopiesAndClearForgetsThem) {
  Node* a = pool->Create();
  pool->Create();
  pool->Create();
  pool->RecycleAll();
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_EQ(pool->parameters.capacity, 3);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  for (int i = 0; i < 3; ++i) pool->Create();
  EXPECT_EQ(pool->parameters.capacity, 3);
  pool->Clear();
  EXPECT_EQ(pool->parameters.capacity, 0);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  Node* fresh = pool->Create();
  EXPECT_NE(fresh, a);
  a->Create(true);
  a->Destroy(true);  // a forgotten copy no longer calls back
  EXPECT_EQ(pool->Count(), 1);
}

TEST_F(PoolTest, CopiesThatOutliveTheirPoolForgetIt) {
  Node* live = pool->Create();
  Node* spare = pool->Create();
  spare->Destroy(true);
  engine::Destroy(pool->gameObject());
  Step();
  EXPECT_TRUE(live->pool == nullptr);
  EXPECT_TRUE(spare->pool == nullptr);
  live->Destroy(true);  // used to call back into the freed pool
  spare->Create(true);
  spare->Destroy(false);
  EXPECT_FALSE(live->gameObject()->activeSelf());
  EXPECT_FALSE(spare->gameObject()->activeSelf());
}

struct TestScreen : Quarno::Screens::Screen {
  bool custom = false;
  std::vector<std::string> log;
  bool CustomShow() override { return custom; }
  void OnCreate() override { log.push_back("create"); }
  void OnDestroyed() override { log.push_back("destroyed"); }
};
struct TestPopup : Quarno::Popups::Popup {};

TEST_F(NodeTest, ScreenRunsActionsInTheCurrentStateAndPopupDropsThem) {
  auto* screen = engine::GameObject::Create("s")->AddComponent<TestScreen>();
  auto* popup = engine::GameObject::Create("p")->AddComponent<TestPopup>();
  Step();
  int ran = 0;
  screen->Hide([&] { ++ran; });
  popup->Hide([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  screen->Show([&] { screen->log.push_back("action"); });
  EXPECT_EQ(screen->log, (std::vector<std::string>{"create", "action"}));
  popup->Show();
  popup->Show([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  popup->Toggle();
  EXPECT_FALSE(popup->IsShown());
  screen->Hide([&] { screen->log.push_back("hidden"); });
  EXPECT_EQ(screen->log.back(), "hidden");
  EXPECT_EQ(screen->log[screen->log.size() - 2], "destroyed");
}

TEST_F(NodeTest, CustomShowLeavesTheCompletionToTheSubclass) {
  auto* screen = engine::GameObject::Create("s")->AddComponent<TestScreen>();
  Step();
  screen->custom = true;
  int ran = 0;
  screen->Show([&] { ++ran; });
  EXPECT_FALSE(screen->IsShown());
  screen->Create(true);
  screen->OnShow();
  screen->OnShow();
  EXPECT_EQ(ran, 1);
}

}  // namespace

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {
TEST_F(NodeTest, PauseSavesBodyMotionAndResumeRestoresItAndItsKinematicState) {
  struct Ball : Node {};
  auto* go = engine::GameObject::Create("ball");
  go->SetActive(false);
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  go->AddComponent<engine::SphereCollider>();
  auto* n = go->AddComponent<Ball>();
  n->states.create = true;
  go->SetActive(true);
  Step();
  body->SetVelocity({0, 0, 5});
  Step();
  ASSERT_EQ(n->components.rigidBody, body);
  Quarno::Node_Pause::Pause(n);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(n->pause.velocity, engine::Vector3(0, 0, 5));
  const float z = go->transform()->position().z;
  Step(10);
  EXPECT_FLOAT_EQ(go->transform()->position().z, z);
  Quarno::Node_Pause::Resume(n);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(body->velocity(), engine::Vector3(0, 0, 5));
  Step(10);
  EXPECT_GT(go->transform()->position().z, z);

  body->SetKinematic(true);  // a body that was kinematic before the pause stays kinematic
  Quarno::Node_Pause::Pause(n);
  Quarno::Node_Pause::Resume(n);
  EXPECT_TRUE(body->isKinematic());
}
}  // namespace
