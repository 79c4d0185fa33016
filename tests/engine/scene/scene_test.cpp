// Scene switches, asynchronous loads, addressable requests, and refusal of malformed files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/addressables.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

struct Probe : engine::Behaviour {
  int count = 0;
  float speed = 1;
  engine::Ref<GameObject> target;
  engine::Ref<engine::Transform> transformRef;
  std::vector<int> values;
  enum class Mode { NORMAL, ENDLESS } mode = Mode::NORMAL;
  struct Scale {
    float down = 1, time = 0;
    void Bind(engine::FieldBinder& b) {
      b.Field("down", down);
      b.Field("time", time);
    }
  } scale;
  void Bind(engine::FieldBinder& b) override {
    b.Field("count", count);
    b.Field("speed", speed);
    b.Field("target", target);
    b.Field("transformRef", transformRef);
    b.Field("values", values);
    b.Enum("mode", mode, {"NORMAL", "ENDLESS"});
    b.Field("scale", scale);
  }
};
ENGINE_REGISTER_COMPONENT_AS(Probe, "Test::Probe");

class Scenes : public testing_support::EngineTest {};

TEST_F(Scenes, SwitchKeepsKeptObjectsAndDestroysTheRest) {
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  GameObject* keeper = GameObject::Find("Keeper");
  engine::Ref<GameObject> local(GameObject::Find("Local"));
  engine::DontDestroyOnLoad(keeper);
  SceneManager::LoadScene("Second");
  EXPECT_NE(GameObject::Find("Local"), nullptr);  // switch waits for the end of the frame
  Step();
  EXPECT_EQ(local, nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  ASSERT_NE(GameObject::Find("Arrival"), nullptr);
  EXPECT_EQ(GameObject::Find("Arrival")->transform()->position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

TEST_F(Scenes, AsyncLoadCompletesOnALaterFrameWhileTheOldSceneRuns) {
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  auto op = SceneManager::LoadSceneAsync("Second");
  bool completed = false;
  op->completed = [&] { completed = true; };
  Step();
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(GameObject::Find("Local"), nullptr);
  EXPECT_EQ(GameObject::Find("Arrival"), nullptr);  // prepared, but not yet woken
  Step(2);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(completed);
  EXPECT_EQ(GameObject::Find("Local"), nullptr);
  EXPECT_NE(GameObject::Find("Arrival"), nullptr);
}

TEST_F(Scenes, FailedLoadKeepsTheOldScene) {
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  testing_support::LogCapture log;
  SceneManager::LoadScene("NoSuchScene");
  Step();
  EXPECT_NE(GameObject::Find("Local"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
}

TEST_F(Scenes, AddressableCompletesLaterAndIsCancelledWithItsScene) {
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  GameObject* made = nullptr;
  engine::Addressables::InstantiateAsync("Common/Thing", [&](GameObject* go) { made = go; });
  EXPECT_EQ(made, nullptr);
  Step();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "Thing");

  int calls = 0;
  engine::Addressables::InstantiateAsync("Common/Thing", [&](GameObject*) { ++calls; }, [&](const std::string&) { ++calls; });
  ASSERT_EQ(SceneManager::LoadSceneNow("Second"), "");  // the asking scene unloads before the request completes
  Step(3);
  EXPECT_EQ(calls, 0);

  std::string failure;
  engine::Addressables::InstantiateAsync("Common/Missing", [&](GameObject*) {}, [&](const std::string& e) { failure = e; });
  testing_support::LogCapture log;
  Step();
  EXPECT_NE(failure, "");
}

TEST_F(Scenes, FieldsOfEveryKindLoadAndWriteBack) {
  const auto file = nlohmann::json::parse(R"({ "objects": [
    { "name": "A", "components": [ { "Test::Probe": { "count": 3, "speed": 2.5, "target": "A/B",
        "transformRef": "A/B", "values": [1, 2, 3], "mode": "ENDLESS", "scale": { "down": 0.9, "time": 0.1 } } } ],
      "children": [ { "name": "B" } ] } ] })");
  engine::BuildResult r = engine::SceneFile::BuildDormant(file, "inline");
  ASSERT_TRUE(r.ok()) << r.error;
  engine::World::Get().WakeDormant(r.objects);
  auto* p = r.objects[0]->GetComponent<Probe>();
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->target->name, "B");
  EXPECT_EQ(p->transformRef.Get(), p->target->transform());
  EXPECT_EQ(p->values, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->mode, Probe::Mode::ENDLESS);
  EXPECT_FLOAT_EQ(p->scale.down, 0.9f);
  const nlohmann::json written = engine::SceneFile::Write(r.objects);
  const auto& fields = written["objects"][0]["components"][1]["Test::Probe"];
  EXPECT_EQ(fields["target"], "A/B");
  EXPECT_EQ(fields["mode"], "ENDLESS");
  EXPECT_EQ(fields["values"], nlohmann::json::array({1, 2, 3}));
}

TEST_F(Scenes, MalformedFilesAreRefusedWithFileAndJsonPath) {
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({ "objects": [ { "name": "A", "components": [ { "NoSuchType": {} } ] } ] })",
       "bad.json: /objects/0/components/0: unknown component type \"NoSuchType\""},
      {R"({ "objects": [ { "name": "A", "components": [ { "Test::Probe": { "count": "three" } } ] } ] })",
       "bad.json: /objects/0/components/0/Test::Probe/count: expected an integer"},
      {R"({ "objects": [ { "name": "A", "components": [ { "Test::Probe": { "target": "A/Nowhere" } } ] } ] })",
       "bad.json: /objects/0/components/0/Test::Probe/target: dangling reference \"A/Nowhere\""},
      {R"({ "objects": [ { "name": "A", "components": [ { "Test::Probe": { "colour": 1 } } ] } ] })",
       "bad.json: /objects/0/components/0/Test::Probe/colour: unknown field"},
      {R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "components": [ { "Test::Probe": { "scale": { "up": 1 } } } ] } ] } ] })",
       "bad.json: /objects/0/children/0/components/0/Test::Probe/scale/up: unknown field"},
      {R"({ "objects": [ { "name": "A", "components": [ { "Test::Probe": { "values": [1, "x"] } } ] } ] })",
       "bad.json: /objects/0/components/0/Test::Probe/values/1: expected an integer"},
      {R"({ "objects": [ { "name": "A", "components": [ { "Test::Probe": { "mode": "FAST" } } ] } ] })",
       "bad.json: /objects/0/components/0/Test::Probe/mode: unknown member \"FAST\""},
      {R"({ "objects": [ { "prefab": "prefabs/none" } ] })", "bad.json: /objects/0/prefab: cannot load prefab"},
  };
  testing_support::LogCapture log;
  for (const Case& c : cases) {
    const size_t before = engine::World::Get().roots().size();
    engine::BuildResult r = engine::SceneFile::BuildDormant(nlohmann::json::parse(c.json), "bad.json");
    EXPECT_FALSE(r.ok()) << c.json;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    Step();
    EXPECT_EQ(engine::World::Get().roots().size(), before) << "nothing is left behind: " << c.json;
  }
}

TEST_F(Scenes, BrokenJsonFileIsRefusedWithItsName) {
  testing_support::LogCapture log;
  EXPECT_NE(SceneManager::LoadSceneNow("Broken"), "");
  EXPECT_TRUE(log.Contains("Broken"));
}

}  // namespace

namespace {
struct Clicker : engine::Behaviour {
  engine::HandlerList onClick;
  void Bind(engine::FieldBinder& b) override { b.Field("onClick", onClick.calls); }
};
struct Listener : engine::Behaviour {
  std::vector<int> got;
  void Hit() { got.push_back(-1); }
  void Pick(int i) { got.push_back(i); }
};
ENGINE_REGISTER_COMPONENT_AS(Clicker, "Test::Clicker");
ENGINE_REGISTER_COMPONENT_AS(Listener, "Test::Listener");
ENGINE_REGISTER_METHOD(Listener, Hit);
ENGINE_REGISTER_METHOD_INT(Listener, Pick);

TEST_F(Scenes, HandlerListsCallRegisteredMethodsInOrder) {
  const auto file = nlohmann::json::parse(R"({ "objects": [
    { "name": "Button", "components": [ { "Test::Clicker": { "onClick": [
        { "target": "Screen", "method": "Hit" }, { "target": "Screen", "method": "Pick", "argument": 7 } ] } } ] },
    { "name": "Screen", "components": [ { "Test::Listener": {} } ] } ] })");
  engine::BuildResult r = engine::SceneFile::BuildDormant(file, "inline");
  ASSERT_TRUE(r.ok()) << r.error;
  engine::World::Get().WakeDormant(r.objects);
  int code = 0;
  r.objects[0]->GetComponent<Clicker>()->onClick.AddListener([&] { code = 1; });
  r.objects[0]->GetComponent<Clicker>()->onClick.Invoke();
  EXPECT_EQ(r.objects[1]->GetComponent<Listener>()->got, (std::vector<int>{-1, 7}));
  EXPECT_EQ(code, 1);
}
}  // namespace
