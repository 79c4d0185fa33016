// Node: the base of every visible or behaving game object. A node is created (its object active, shown,
// running) or destroyed (inactive, hidden); Create and Destroy switch between the two and call OnCreate and
// OnDestroyed. A node may belong to a Pool, and can be paused with its physics body and tween sequences.
#pragma once

#include "engine/core/types.h"
#include "framework/tweener.h"

namespace Quarno {

class Pool;

class Node : public Tweener {
 public:
  // The physics body's state saved by Node_Pause.Pause.
  struct Pause {
    bool state = false;
    engine::Vector3 velocity{0, 0, 0};
    engine::Vector3 angularVelocity{0, 0, 0};
    bool wasKinematic = false;
  };
  struct States {
    bool create = false;
    bool pool = false;
    void Bind(engine::FieldBinder& b) { b.Field("create", create); }
  };

  bool autocreate = false;
  int poolIndex = 0;
  // The pool this node is a copy of; reads null once the pool is gone, so a copy may outlive it.
  engine::Ref<Pool> pool;
  Pause pause;
  States states;
  int uiColorIndex = 0;

  // Shows the node: activates its object and, with `action`, zeroes its body's velocities and runs OnCreate.
  // Returns the node itself.
  Node* Create(bool action = true);
  // Hides the node: deactivates its object, gives its pool slot back and, with `action`, stops every tween
  // and runs OnDestroyed.
  void Destroy(bool action = true);

  virtual void OnStart() {}
  virtual void OnCreate() {}
  virtual void OnDestroyed() {}

  void Bind(engine::FieldBinder& b) override;

 protected:
  // The creation step: fills the component record and runs OnStart.
  void Awake() final;
  // The start step: Create(true) when marked created or autocreate, else Destroy(false).
  void Start() override;
  // The disable hook: every sequence stops except button press animations. Overrides call this first.
  void OnDisable() override;
  void StartStep();
};

// Pausing a node with its physics body and tween sequences.
struct Node_Pause {
  static void Pause(Node* node);
  static void Resume(Node* node);
};

struct Node_Pool {
  static int SetPoolIndex(Node* node, int index) { return node->poolIndex = index; }
  static int GetPoolIndex(const Node* node) { return node->poolIndex; }
};

}  // namespace Quarno
