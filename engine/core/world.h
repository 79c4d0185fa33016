// World: every live game object and behaviour, the lifecycle walks of the main loop and end-of-frame freeing.
// The main loop (engine/app) calls the walks in its frame order; tests may call them directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class World {
 public:
  static World& Get();

  // Frame walks, in the main loop's order.
  void RunPendingStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  // Frees what was destroyed this frame.
  void EndOfFrame();

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

  // Top-level objects of every loaded scene and of the kept set, in order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  // The scene new top-level objects join.
  int activeScene() const { return activeScene_; }
  void SetActiveScene(int scene) { activeScene_ = scene; }
  // Destroys every top-level object of `scene`.
  void DestroyScene(int scene);

  // While a dormant scope is open, new objects run no hooks until WakeDormant.
  void BeginDormant() { ++dormantDepth_; }
  void EndDormant() { --dormantDepth_; }
  bool creatingDormant() const { return dormantDepth_ > 0; }
  // Wakes dormant objects (and their subtrees): Awake and OnEnable for the active ones.
  void WakeDormant(const std::vector<GameObject*>& tops);

  // Destroys everything and frees it at once (tests, shutdown).
  void Reset();

  size_t behaviourCount() const { return liveBehaviours_; }
  size_t objectCount() const { return liveObjects_; }

  // Runs a hook, catching and logging an exception with the object's path and the hook's name.
  template <class F>
  static void Call(Component* c, const char* hook, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      LogHookException(c, hook, e.what());
    } catch (...) {
      LogHookException(c, hook, "unknown exception");
    }
  }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;
  friend void Destroy(Object* object);
  friend void DontDestroyOnLoad(GameObject* object);

  static void LogHookException(Component* c, const char* hook, const char* what);

  void Register(GameObject* object);
  void RegisterBehaviour(Behaviour* b);
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);
  void Activate(GameObject* object);
  void Deactivate(GameObject* object);
  void EnableBehaviour(Behaviour* b);
  void DisableBehaviour(Behaviour* b);
  void QueueStart(Behaviour* b);
  void DestroyObject(GameObject* object);
  void DestroyComponent(Component* component);
  void KillSubtree(GameObject* object);
  void RefreshActiveState(GameObject* object);

  std::vector<GameObject*> roots_;
  std::vector<Behaviour*> behaviours_;
  // Per-hook walk lists; a behaviour leaves one once its hook turns out not to be overridden.
  enum HookList { FIXED, UPDATE, LATE, HOOK_LISTS };
  std::vector<Behaviour*> hookLists_[HOOK_LISTS];
  size_t hookHoles_[HOOK_LISTS] = {0, 0, 0};
  // One bit per walk-list entry, set while the entry may run (started and enabled): the walks skip the
  // copies that sit inactive in pools 64 at a time. A set bit is only a hint; the walk still checks the flags.
  std::vector<uint64_t> hookRunnable_[HOOK_LISTS];
  void SetRunnable(Behaviour* b, bool runnable);
  void RebuildRunnable(int list);
  size_t NextRunnable(int list, size_t from, size_t end) const;
  void DropFromHookLists(Behaviour* b);
  template <class F>
  void Walk(HookList list, const char* hook, F&& call);
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> startBatch_;
  std::vector<GameObject*> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  size_t deadBehaviourSlots_ = 0;
  size_t liveBehaviours_ = 0;
  size_t liveObjects_ = 0;
  int activeScene_ = 0;
  int dormantDepth_ = 0;
};

}  // namespace engine
