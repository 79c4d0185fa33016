// Lifecycle order across activation, deactivation, destruction and instantiation; handles; references in copies.
#include <gtest/gtest.h>

#include "engine/app/time.h"
#include "engine/core/instantiate.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

std::vector<std::string> journal;

class Recorder : public engine::Behaviour {
 public:
  std::string label;
  engine::Ref<Recorder> partner;
  bool destroySelfInUpdate = false;
  std::string spawnPrefabInAwake;
  int updates = 0;

  void Bind(engine::FieldBinder& b) override {
    b.Field("label", label);
    b.Field("partner", partner);
    b.Field("destroySelfInUpdate", destroySelfInUpdate);
    b.Field("spawnPrefabInAwake", spawnPrefabInAwake);
  }
  void Log(const char* hook) { journal.push_back(label + ":" + hook); }
  void Awake() override {
    Log("Awake");
    if (!spawnPrefabInAwake.empty()) engine::SceneFile::InstantiatePrefab(spawnPrefabInAwake, transform());
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    ++updates;
    Log("Update");
    if (destroySelfInUpdate) engine::Destroy(gameObject());
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};
ENGINE_REGISTER_COMPONENT_AS(Recorder, "Test::Recorder");

class Lifecycle : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal.clear();
  }
  Recorder* Get(const char* path) {
    engine::GameObject* go = nullptr;
    for (engine::GameObject* r : engine::World::Get().roots()) {
      if (std::string(path) == r->name) go = r;
      else if (std::string(path).rfind(r->name + "/", 0) == 0)
        if (auto* t = r->transform()->Find(std::string(path).substr(r->name.size() + 1))) go = t->gameObject();
    }
    return go ? go->GetComponent<Recorder>() : nullptr;
  }
};

TEST_F(Lifecycle, SceneLoadWakesActiveObjectsAndStartsNextFrame) {
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Lifecycle"), "");
  EXPECT_EQ(journal, (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable",
                                               "widget:Awake", "widget:OnEnable", "part:Awake", "part:OnEnable"}));
  journal.clear();
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"root:Start", "child:Start", "widget:Start", "part:Start",
                                               "root:Update", "child:Update", "widget:Update", "part:Update"}));
}

TEST_F(Lifecycle, ActivationDeactivationAndParentDeactivation) {
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Lifecycle"), "");
  Step();
  Recorder* hidden = Get("Root/Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->awakeCalled());  // never active yet
  journal.clear();
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"hidden:Awake", "hidden:OnEnable", "deep:Awake", "deep:OnEnable"}));
  journal.clear();
  Step();  // Start in the frame after activation, before the first Update
  EXPECT_EQ(journal.front(), "hidden:Start");
  journal.clear();
  Get("Root")->gameObject()->SetActive(false);  // every active descendant is switched off at once
  EXPECT_EQ(journal, (std::vector<std::string>{"root:OnDisable", "child:OnDisable", "hidden:OnDisable",
                                               "deep:OnDisable", "widget:OnDisable", "part:OnDisable"}));
  journal.clear();
  Get("Root")->gameObject()->SetActive(true);  // Awake and Start never again
  Step();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "hidden:Awake"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "hidden:Start"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "hidden:OnEnable"), 1);
}

TEST_F(Lifecycle, DestroyDuringUpdateEndsHandlesAtOnceAndFreesAtEndOfFrame) {
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Lifecycle"), "");
  Step();
  Recorder* child = Get("Root/Child");
  engine::Ref<Recorder> handle(child);
  engine::Ref<engine::GameObject> objectHandle(child->gameObject());
  child->destroySelfInUpdate = true;
  journal.clear();
  const size_t before = engine::World::Get().objectCount();
  Step();
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(objectHandle, nullptr);
  EXPECT_EQ(Get("Root/Child"), nullptr);  // left its parent at once
  EXPECT_EQ(engine::World::Get().objectCount(), before - 1);
  auto at = std::find(journal.begin(), journal.end(), "child:Update");
  ASSERT_NE(at, journal.end());
  EXPECT_EQ(*(at + 1), "child:OnDisable");
  EXPECT_EQ(*(at + 2), "child:OnDestroy");
  // Behaviours after it in the walk still update in the same frame.
  EXPECT_NE(std::find(at, journal.end(), "widget:Update"), journal.end());
  journal.clear();
  Step();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child:Update"), 0);
}

TEST_F(Lifecycle, DestroyingAnInactiveNeverWokenObjectRunsNoHooks) {
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Lifecycle"), "");
  journal.clear();
  engine::Destroy(Get("Root/Hidden")->gameObject());
  EXPECT_TRUE(journal.empty());
}

TEST_F(Lifecycle, InstantiateDuringAwakeWakesTheCopyAtOnce) {
  auto* host = engine::GameObject::Create("Host");
  host->SetActive(false);
  auto* r = host->AddComponent<Recorder>();
  r->label = "host";
  r->spawnPrefabInAwake = "prefabs/test/widget";
  host->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"host:Awake", "widget:Awake", "widget:OnEnable", "part:Awake",
                                               "part:OnEnable", "host:OnEnable"}));
  ASSERT_NE(host->transform()->Find("widget/Part"), nullptr);
}

TEST_F(Lifecycle, InstantiatedCopyReferencesPointIntoTheCopy) {
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Lifecycle"), "");
  Recorder* widget = Get("Root/Widget");
  Recorder* child = Get("Root/Child");
  ASSERT_NE(widget->partner, nullptr);
  ASSERT_EQ(child->partner.Get(), Get("Root/Hidden"));
  // Inner reference (widget -> its Part) is remapped; outer reference (child -> Hidden) is kept.
  Recorder* widgetCopy = engine::Instantiate(widget);
  Recorder* childCopy = engine::Instantiate(child);
  ASSERT_NE(widgetCopy, nullptr);
  EXPECT_NE(widgetCopy->partner.Get(), widget->partner.Get());
  EXPECT_EQ(widgetCopy->partner->gameObject()->transform()->parent(), widgetCopy->transform());
  EXPECT_EQ(widgetCopy->label, "widget");
  EXPECT_EQ(childCopy->partner.Get(), Get("Root/Hidden"));
}

TEST_F(Lifecycle, HookExceptionIsLoggedWithPathAndFrameGoesOn) {
  struct Thrower : engine::Behaviour {
    int updates = 0;
    void Update() override {
      ++updates;
      throw std::runtime_error("boom");
    }
  };
  testing_support::LogCapture log;
  auto* go = engine::GameObject::Create("Bomb");
  auto* t = go->AddComponent<Thrower>();
  Step(3);
  EXPECT_EQ(t->updates, 3);
  EXPECT_TRUE(log.Contains("Bomb: exception in Update: boom"));
}

TEST_F(Lifecycle, DisabledBehaviourStartsOnlyOnceEnabled) {
  auto* go = engine::GameObject::Create("G");
  auto* r = go->AddComponent<Recorder>();
  r->label = "r";
  r->SetEnabled(false);
  Step(2);
  EXPECT_FALSE(r->startCalled());
  r->SetEnabled(true);
  Step();
  EXPECT_TRUE(r->startCalled());
  EXPECT_GT(r->updates, 0);
}

}  // namespace
