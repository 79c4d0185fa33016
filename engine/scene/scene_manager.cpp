#include "engine/scene/scene_manager.h"

#include <nlohmann/json.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"

namespace engine {
namespace {
struct AsyncLoad {
  std::string name;
  std::shared_ptr<AsyncOperation> op;
  int stage = 0;
  std::shared_ptr<const nlohmann::json> file;
  std::vector<GameObject*> objects;
  int handle = 0;
};
struct State {
  std::string activeName;
  int activeHandle = 0;
  int nextHandle = 1;
  std::string pendingSync;
  bool hasPendingSync = false;
  std::vector<AsyncLoad> async;
  Event<int> unloaded;
  Event<const std::string&> loaded;
};
State& S() {
  static State* s = new State();
  return *s;
}

// Makes `objects` (already built, dormant, under `handle`) the active scene.
void SwitchTo(const std::string& name, int handle, const std::vector<GameObject*>& objects) {
  State& s = S();
  World& world = World::Get();
  const int old = s.activeHandle;
  world.DestroyScene(old);
  s.activeHandle = handle;
  s.activeName = name;
  world.SetActiveScene(handle);
  s.unloaded.Raise(old);
  world.WakeDormant(objects);
  s.loaded.Raise(name);
#if defined(__GLIBC__)
  // The old scene's memory goes back to the system instead of staying in malloc's free lists.
  malloc_trim(0);
#endif
}

// The error for a scene whose file is in none of the asset roots, naming where it was looked for.
std::string NotFound(const std::string& name) {
  std::string roots;
  for (const auto& root : Resources::Roots()) roots += (roots.empty() ? "" : ", ") + root.string();
  return "scene \"" + name + "\" not found: no scenes/" + name + ".json in " + (roots.empty() ? "no asset root" : roots);
}

std::string Build(const std::string& name, int handle, std::vector<GameObject*>& out,
                  std::shared_ptr<const nlohmann::json> file = nullptr) {
  if (!file && !Resources::FindFile("scenes/" + name, {".json"})) return NotFound(name);
  World& world = World::Get();
  const int previous = world.activeScene();
  world.SetActiveScene(handle);
  BuildResult r = file ? SceneFile::BuildDormant(*file, "scenes/" + name, nullptr)
                       : SceneFile::BuildDormantFromResource("scenes/" + name, nullptr);
  world.SetActiveScene(previous);
  out = r.objects;
  return r.error;
}
}  // namespace

void SceneManager::LoadScene(const std::string& name) {
  S().pendingSync = name;
  S().hasPendingSync = true;
}

std::string SceneManager::LoadSceneNow(const std::string& name) {
  std::string error = TryLoadSceneNow(name);
  if (!error.empty()) Log::Error(error);
  return error;
}

std::string SceneManager::TryLoadSceneNow(const std::string& name) {
  State& s = S();
  const int handle = s.nextHandle++;
  std::vector<GameObject*> objects;
  std::string error = Build(name, handle, objects);
  if (!error.empty()) return error.rfind("scene \"", 0) == 0 ? error : "scene \"" + name + "\" not loaded: " + error;
  SwitchTo(name, handle, objects);
  return "";
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  AsyncLoad load;
  load.name = name;
  load.op = op;
  S().async.push_back(std::move(load));
  return op;
}

void SceneManager::StepAsyncLoads() {
  for (AsyncLoad& a : S().async) {
    if (a.stage == 0) {
      if (!Resources::FindFile("scenes/" + a.name, {".json"})) {
        Log::Error(NotFound(a.name));
        a.stage = 3;
        continue;
      }
      a.file = Resources::LoadJson("scenes/" + a.name);
      a.op->progress = 0.5f;
      a.stage = a.file ? 1 : 3;
    } else if (a.stage == 1) {
      a.handle = S().nextHandle++;
      const std::string error = Build(a.name, a.handle, a.objects, a.file);
      if (!error.empty()) {
        Log::Error("scene \"" + a.name + "\" not loaded: " + error);
        a.stage = 3;
      } else {
        a.op->progress = 0.9f;
        a.stage = 2;  // switches at the end of this frame
      }
    }
  }
}

void SceneManager::ProcessEndOfFrame() {
  State& s = S();
  if (s.hasPendingSync) {
    s.hasPendingSync = false;
    LoadSceneNow(s.pendingSync);
  }
  std::vector<AsyncLoad> done;
  for (auto it = s.async.begin(); it != s.async.end();) {
    if (it->stage >= 2) {
      done.push_back(std::move(*it));
      it = s.async.erase(it);
    } else {
      ++it;
    }
  }
  for (AsyncLoad& a : done) {
    if (a.stage == 3) {
      a.op->failed = true;
      a.op->isDone = true;
      continue;
    }
    SwitchTo(a.name, a.handle, a.objects);
    a.op->progress = 1.0f;
    a.op->isDone = true;
    if (a.op->completed) a.op->completed();
  }
}

const std::string& SceneManager::activeSceneName() { return S().activeName; }
int SceneManager::activeSceneHandle() { return S().activeHandle; }
Event<int>& SceneManager::sceneUnloaded() { return S().unloaded; }
Event<const std::string&>& SceneManager::sceneLoaded() { return S().loaded; }

void SceneManager::Reset() {
  State& s = S();
  s.activeName.clear();
  s.activeHandle = 0;
  s.hasPendingSync = false;
  s.async.clear();
  World::Get().SetActiveScene(0);
}

}  // namespace engine
