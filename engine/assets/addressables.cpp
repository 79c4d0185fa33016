#include "engine/assets/addressables.h"

#include <vector>

#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {
struct Request {
  std::string address;
  Addressables::Done done;
  Addressables::Failed fail;
  Ref<Transform> parent;
  bool hadParent;
  int scene;
  int frame;
};
std::vector<Request>& Pending() {
  static std::vector<Request> p;
  return p;
}
}  // namespace

void Addressables::InstantiateAsync(const std::string& address, Done onDone, Failed onFail, Transform* parent) {
  Pending().push_back({address, std::move(onDone), std::move(onFail), Ref<Transform>(parent), parent != nullptr,
                       SceneManager::activeSceneHandle(), Time::frameCount()});
}

void Addressables::Step() {
  auto& pending = Pending();
  if (pending.empty()) return;
  std::vector<Request> ready;
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->frame < Time::frameCount()) {
      ready.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  for (Request& r : ready) {
    // Cancelled: the scene that asked is gone, or the parent it named was destroyed.
    if (r.scene != SceneManager::activeSceneHandle()) continue;
    if (r.hadParent && r.parent == nullptr) continue;
    GameObject* go = SceneFile::InstantiatePrefab("prefabs/" + r.address, r.parent.Get());
    if (!go) {
      if (r.fail) r.fail("cannot instantiate \"" + r.address + "\"");
      continue;
    }
    if (r.done) r.done(go);
  }
}

size_t Addressables::pendingCount() { return Pending().size(); }
void Addressables::Reset() { Pending().clear(); }

}  // namespace engine
