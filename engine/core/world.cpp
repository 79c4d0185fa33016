#include "engine/core/world.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

World& World::Get() {
  static World* world = new World();  // lives for the process; Reset() empties it
  return *world;
}

void World::LogHookException(Component* c, const char* hook, const char* what) {
  std::string path = c && c->gameObject() ? c->gameObject()->Path() : std::string("?");
  Log::Error(path + ": exception in " + hook + ": " + what);
}

namespace {

// A copy of a child list for a walk that hooks may change, in storage kept per depth of the walk, so that
// switching pooled objects on and off allocates nothing once warm.
class ChildrenCopy {
 public:
  explicit ChildrenCopy(const std::vector<Transform*>& children) : list(Acquire()) { list = children; }
  ~ChildrenCopy() { --Depth(); }
  ChildrenCopy(const ChildrenCopy&) = delete;
  ChildrenCopy& operator=(const ChildrenCopy&) = delete;
  std::vector<Transform*>& list;

 private:
  static size_t& Depth() {
    static size_t depth = 0;
    return depth;
  }
  static std::vector<Transform*>& Acquire() {
    // Held by pointer: a deeper walk may add levels while this one's vector is in use.
    static std::vector<std::unique_ptr<std::vector<Transform*>>> levels;
    size_t& depth = Depth();
    if (depth == levels.size()) levels.push_back(std::make_unique<std::vector<Transform*>>());
    return *levels[depth++];
  }
};

}  // namespace

void World::Register(GameObject* object) { ++liveObjects_; }

void World::RegisterBehaviour(Behaviour* b) {
  b->worldIndex_ = static_cast<uint32_t>(behaviours_.size());
  behaviours_.push_back(b);
  for (int l = 0; l < HOOK_LISTS; ++l) {
    b->hookIndex_[l] = static_cast<uint32_t>(hookLists_[l].size());
    hookLists_[l].push_back(b);
    hookRunnable_[l].resize((hookLists_[l].size() + 63) / 64, 0);
  }
  ++liveBehaviours_;
}

void World::SetRunnable(Behaviour* b, bool runnable) {
  for (int l = 0; l < HOOK_LISTS; ++l) {
    const uint32_t i = b->hookIndex_[l];
    if (i >= hookLists_[l].size() || hookLists_[l][i] != b) continue;
    uint64_t& word = hookRunnable_[l][i / 64];
    const uint64_t bit = uint64_t{1} << (i % 64);
    word = runnable ? word | bit : word & ~bit;
  }
}

void World::RebuildRunnable(int l) {
  const std::vector<Behaviour*>& v = hookLists_[l];
  hookRunnable_[l].assign((v.size() + 63) / 64, 0);
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] && v[i]->flags_.started && v[i]->flags_.enableCalled) hookRunnable_[l][i / 64] |= uint64_t{1} << (i % 64);
}

inline __attribute__((always_inline)) size_t World::NextRunnable(int l, size_t from, size_t end) const {
  const std::vector<uint64_t>& bits = hookRunnable_[l];
  size_t w = from / 64;
  if (w >= bits.size()) return end;
  uint64_t word = bits[w] & (~uint64_t{0} << (from % 64));
  while (word == 0) {
    if (++w >= bits.size() || w * 64 >= end) return end;
    word = bits[w];
  }
  const size_t i = w * 64 + static_cast<size_t>(__builtin_ctzll(word));
  return i < end ? i : end;
}

void World::DropFromHookLists(Behaviour* b) {
  SetRunnable(b, false);
  for (int l = 0; l < HOOK_LISTS; ++l) {
    const uint32_t i = b->hookIndex_[l];
    if (i < hookLists_[l].size() && hookLists_[l][i] == b) {
      hookLists_[l][i] = nullptr;
      ++hookHoles_[l];
    }
    b->hookIndex_[l] = 0xFFFFFFFFu;
  }
}

template <class F>
void World::Walk(HookList list, const char* hook, F&& call) {
  std::vector<Behaviour*>& v = hookLists_[list];
  // Entries added during the walk wait for the next one; the bits are read as the walk reaches them, so a
  // behaviour enabled or disabled by an earlier one's hook is seen as before.
  const size_t n = v.size();
  for (size_t i = NextRunnable(list, 0, n); i < n; i = NextRunnable(list, i + 1, n)) {
    Behaviour* b = v[i];
    if (!b || !b->flags_.started || !b->flags_.enableCalled) continue;
    Call(b, hook, [&] { call(b); });
    // The base hook marks itself as not overridden: stop walking this behaviour for it.
    const bool unused = list == FIXED ? b->flags_.noFixedUpdate : list == UPDATE ? b->flags_.noUpdate : b->flags_.noLateUpdate;
    if (unused && i < v.size() && v[i] == b) {
      hookRunnable_[list][i / 64] &= ~(uint64_t{1} << (i % 64));
      v[i] = nullptr;
      b->hookIndex_[list] = 0xFFFFFFFFu;
      ++hookHoles_[list];
    }
  }
}

void World::AddRoot(GameObject* object) { roots_.push_back(object); }

void World::RemoveRoot(GameObject* object) {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (it != roots_.end()) roots_.erase(it);
}

void World::QueueStart(Behaviour* b) {
  if (b->flags_.started || b->flags_.startQueued) return;
  b->flags_.startQueued = true;
  pendingStarts_.push_back(b);
}

void World::EnableBehaviour(Behaviour* b) {
  if (b->flags_.dead || b->flags_.enableCalled || !b->enabled_) return;
  GameObject* go = b->gameObject();
  if (!go->activeInHierarchy_) return;
  b->flags_.enableCalled = true;
  if (b->flags_.started) SetRunnable(b, true);
  Call(b, "OnEnable", [b] { b->OnEnable(); });
  if (b->flags_.enableCalled) QueueStart(b);
}

void World::DisableBehaviour(Behaviour* b) {
  if (!b->flags_.enableCalled) return;
  b->flags_.enableCalled = false;
  SetRunnable(b, false);
  Call(b, "OnDisable", [b] { b->OnDisable(); });
}

void World::Activate(GameObject* go) {
  if (go->destroyed_ || go->dormant_ || go->activeInHierarchy_ || !go->activeSelf_) return;
  GameObject* parent = go->parent();
  if (parent && !parent->activeInHierarchy_) return;
  go->activeInHierarchy_ = true;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (!go->activeInHierarchy_) return;  // a hook switched the object off again
    Component* c = go->components_[i].get();
    if (!c->IsBehaviour() || !c->IsAlive()) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (!b->flags_.awake) {
      b->flags_.awake = true;
      Call(b, "Awake", [b] { b->Awake(); });
    }
    if (go->activeInHierarchy_) EnableBehaviour(b);
  }
  // Children may be added or removed by hooks; walk a copy and re-check each.
  ChildrenCopy children(go->transform_->children_);
  for (Transform* t : children.list) {
    if (!go->activeInHierarchy_) return;
    GameObject* child = t->gameObject();
    if (child->parent() == go) Activate(child);
  }
}

void World::Deactivate(GameObject* go) {
  if (!go->activeInHierarchy_) return;
  go->activeInHierarchy_ = false;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->IsBehaviour()) DisableBehaviour(static_cast<Behaviour*>(c));
  }
  ChildrenCopy children(go->transform_->children_);
  for (Transform* t : children.list) {
    GameObject* child = t->gameObject();
    if (child->parent() == go) Deactivate(child);
  }
}

void World::RefreshActiveState(GameObject* go) {
  GameObject* parent = go->parent();
  const bool shouldBeActive = go->activeSelf_ && !go->dormant_ && (!parent || parent->activeInHierarchy_);
  if (shouldBeActive && !go->activeInHierarchy_) Activate(go);
  if (!shouldBeActive && go->activeInHierarchy_) Deactivate(go);
}

void World::WakeDormant(const std::vector<GameObject*>& tops) {
  std::function<void(GameObject*)> clear = [&](GameObject* o) {
    o->dormant_ = false;
    for (Transform* t : o->transform_->children_) clear(t->gameObject());
  };
  for (GameObject* o : tops) clear(o);
  for (GameObject* o : tops)
    if (o->IsAlive()) RefreshActiveState(o);
}

void World::KillSubtree(GameObject* go) {
  go->destroyed_ = true;
  for (Transform* t : go->transform_->children_) KillSubtree(t->gameObject());
  for (auto& c : go->components_) {
    if (c->IsBehaviour()) {
      auto* b = static_cast<Behaviour*>(c.get());
      if (!b->flags_.dead) {
        b->flags_.dead = true;
        if (b->worldIndex_ < behaviours_.size()) behaviours_[b->worldIndex_] = nullptr;
        DropFromHookLists(b);
        ++deadBehaviourSlots_;
        --liveBehaviours_;
      }
    }
  }
  for (auto& c : go->components_) c->InvalidateHandles();
  go->InvalidateHandles();
  --liveObjects_;
  for (auto& c : go->components_) {
    if (c->IsBehaviour()) {
      auto* b = static_cast<Behaviour*>(c.get());
      if (b->flags_.awake) Call(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
  }
}

void World::DestroyObject(GameObject* go) {
  if (go->destroyed_) return;
  // Leave the parent at once, switch the subtree off (OnDisable), then end every handle (OnDestroy).
  Transform* t = go->transform_;
  if (t->parent_) {
    if (t->watchedBelow_ != 0) t->AddWatchedToAncestors(-static_cast<std::int32_t>(t->watchedBelow_));
    auto& siblings = t->parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), t));
    t->parent_ = nullptr;
  } else {
    RemoveRoot(go);
  }
  go->destroyed_ = true;
  Deactivate(go);
  KillSubtree(go);
  deadObjects_.push_back(go);
}

void World::DestroyComponent(Component* c) {
  GameObject* go = c->gameObject();
  if (!c->IsAlive() || !go) return;
  if (c == go->transform_) {
    Log::Error(go->Path() + ": a Transform cannot be destroyed; destroy the object instead");
    return;
  }
  if (c->IsBehaviour()) {
    auto* b = static_cast<Behaviour*>(c);
    DisableBehaviour(b);
    b->flags_.dead = true;
    if (b->worldIndex_ < behaviours_.size()) behaviours_[b->worldIndex_] = nullptr;
    DropFromHookLists(b);
    ++deadBehaviourSlots_;
    --liveBehaviours_;
    c->InvalidateHandles();
    if (b->flags_.awake) Call(b, "OnDestroy", [b] { b->OnDestroy(); });
  } else {
    c->InvalidateHandles();
  }
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      deadComponents_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

void World::RunPendingStarts() {
  startBatch_.swap(pendingStarts_);
  for (size_t i = 0; i < startBatch_.size(); ++i) {
    Behaviour* b = startBatch_[i];
    if (b->flags_.dead) continue;
    b->flags_.startQueued = false;
    if (b->flags_.started) continue;
    if (!b->flags_.enableCalled) continue;  // queued again when it is next enabled
    b->flags_.started = true;
    SetRunnable(b, true);
    Call(b, "Start", [b] { b->Start(); });
  }
  startBatch_.clear();
}

void World::FixedUpdate() { Walk(FIXED, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); }); }

void World::Update() { Walk(UPDATE, "Update", [](Behaviour* b) { b->Update(); }); }

void World::LateUpdate() { Walk(LATE, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); }); }

void World::SendApplicationPause(bool paused) {
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->flags_.enableCalled) continue;
    Call(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
  }
}

void World::SendApplicationFocus(bool focused) {
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->flags_.enableCalled) continue;
    Call(b, "OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
  }
}

void World::EndOfFrame() {
  std::erase_if(pendingStarts_, [](Behaviour* b) { return b->flags_.dead; });
  // Freeing may run destructors that destroy more; loop until settled.
  while (!deadObjects_.empty() || !deadComponents_.empty()) {
    std::vector<GameObject*> objects;
    objects.swap(deadObjects_);
    std::vector<std::unique_ptr<Component>> components;
    components.swap(deadComponents_);
    components.clear();
    for (GameObject* o : objects) delete o;
  }
  if (deadBehaviourSlots_ > 0 && deadBehaviourSlots_ * 4 >= behaviours_.size()) {
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->worldIndex_ = static_cast<uint32_t>(i);
    deadBehaviourSlots_ = 0;
  }
  for (int l = 0; l < HOOK_LISTS; ++l) {
    auto& v = hookLists_[l];
    if (hookHoles_[l] == 0 || hookHoles_[l] * 4 < v.size()) continue;
    std::erase(v, nullptr);
    for (size_t i = 0; i < v.size(); ++i) v[i]->hookIndex_[l] = static_cast<uint32_t>(i);
    hookHoles_[l] = 0;
    RebuildRunnable(l);
  }
}

void World::DestroyScene(int scene) {
  std::vector<GameObject*> doomed;
  for (GameObject* o : roots_)
    if (o->scene_ == scene) doomed.push_back(o);
  for (GameObject* o : doomed) DestroyObject(o);
}

void World::Reset() {
  std::vector<GameObject*> all = roots_;
  for (GameObject* o : all) DestroyObject(o);
  // Objects created by OnDestroy hooks during the reset go too.
  while (!roots_.empty()) {
    all = roots_;
    for (GameObject* o : all) DestroyObject(o);
  }
  EndOfFrame();
  std::erase(behaviours_, nullptr);
  deadBehaviourSlots_ = 0;
  for (int l = 0; l < HOOK_LISTS; ++l) {
    std::erase(hookLists_[l], nullptr);
    for (size_t i = 0; i < hookLists_[l].size(); ++i) hookLists_[l][i]->hookIndex_[l] = static_cast<uint32_t>(i);
    hookHoles_[l] = 0;
    RebuildRunnable(l);
  }
  activeScene_ = 0;
  dormantDepth_ = 0;
}

}  // namespace engine
