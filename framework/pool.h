// Pool: reusable copies of one prepared object whose behaviour is a Node. Live copies stay packed at the
// front of the element list; a released copy is hidden and reused (last released first) by the next Create.
// Copies are made under the pool's parent (the object holding the pool), or at the top level for a pool
// without one.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "framework/node.h"

namespace Quarno {

class Pool : public engine::Behaviour {
 public:
  struct Parameters {
    int count = 0;     // live copies
    int index = -1;    // position of the last live copy
    int capacity = 0;  // copies made
  };

  engine::Ref<engine::GameObject> reference;
  Parameters parameters;
  int textureIndex = 0;

  // A live copy, shown with Create(true).
  Node* Create();
  // Releases the live copy at `index` (called by a pooled node's Destroy). A copy that is not live is ignored.
  void Destroy(int index);
  virtual Node* CreateElement();
  Node* Element() const { return Element(parameters.index); }
  Node* Element(int index) const;
  int Count() const { return parameters.count; }
  const std::vector<engine::Ref<Node>>& GetElements() const { return elements_; }
  engine::GameObject* GetReference() const { return reference.Get(); }
  // Releases every live copy and forgets all copies (they stay hidden in the scene, no longer pooled).
  void Clear();
  // Releases every live copy and keeps them for reuse.
  void RecycleAll();
  void Swap(int index1, int index2);
  virtual void Pause();
  virtual void Resume();

  void Bind(engine::FieldBinder& b) override;

 private:
  void ReleaseAll();
  std::vector<engine::Ref<Node>> elements_;
};

}  // namespace Quarno
