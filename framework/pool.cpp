#include "framework/pool.h"

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace Quarno {

Node* Pool::Create() {
  Parameters& p = parameters;
  ++p.index;
  ++p.count;
  if (p.index >= p.capacity && !CreateElement()) {
    --p.index;
    --p.count;
    return nullptr;
  }
  Node* node = Element(p.index);
  if (node) node->Create(true);
  return node;
}

Node* Pool::CreateElement() {
  engine::GameObject* original = reference.Get();
  if (!original) {
    engine::Log::Error(gameObject()->Path() + ": pool has no template");
    return nullptr;
  }
  // Copies live beside the pool, under its holder (a UI pool's copies then stay inside their canvas).
  engine::GameObject* copy = engine::Instantiate(original, transform()->parent(), false);
  Node* node = copy ? copy->GetComponent<Node>() : nullptr;
  if (!node) {
    engine::Log::Error(gameObject()->Path() + ": pool template has no node");
    if (copy) engine::Destroy(copy);
    return nullptr;
  }
  elements_.emplace_back(node);
  node->states.pool = true;
  node->pool = this;
  node->poolIndex = parameters.capacity;
  ++parameters.capacity;
  return node;
}

void Pool::Destroy(int i) {
  Parameters& p = parameters;
  if (p.index < 0) return;
  // A second release of a spare copy would break the packing: only live positions are released.
  if (i < 0 || i > p.index) return;
  Swap(i, p.index);
  if (Node* a = Element(i)) a->poolIndex = i;
  if (Node* b = Element(p.index)) b->poolIndex = p.index;
  --p.count;
  --p.index;
}

Node* Pool::Element(int index) const {
  if (index < 0 || index >= static_cast<int>(elements_.size())) return nullptr;
  return elements_[index].Get();
}

void Pool::Swap(int index1, int index2) {
  const int n = static_cast<int>(elements_.size());
  if (index1 < 0 || index2 < 0 || index1 >= n || index2 >= n) return;
  std::swap(elements_[index1], elements_[index2]);
}

void Pool::ReleaseAll() {
  for (const auto& ref : elements_) {
    Node* node = ref.Get();
    if (!node || !node->states.create) continue;
    node->states.pool = false;
    node->Destroy(false);
    node->states.pool = true;
    --parameters.index;
  }
  parameters.count = 0;
}

void Pool::RecycleAll() { ReleaseAll(); }

void Pool::Clear() {
  ReleaseAll();
  // Forgotten copies no longer call back into this pool.
  for (const auto& ref : elements_)
    if (Node* node = ref.Get()) {
      node->states.pool = false;
      node->pool = nullptr;
    }
  parameters.index = -1;
  elements_.clear();
  parameters.count = 0;
  parameters.capacity = 0;
}

void Pool::Pause() {
  for (const auto& ref : elements_)
    if (Node* node = ref.Get(); node && node->states.create) Node_Pause::Pause(node);
}

void Pool::Resume() {
  for (const auto& ref : elements_)
    if (Node* node = ref.Get(); node && node->states.create) Node_Pause::Resume(node);
}

void Pool::Bind(engine::FieldBinder& b) {
  b.Field("reference", reference);
  b.Field("textureIndex", textureIndex);
}

ENGINE_REGISTER_COMPONENT(Quarno::Pool);

}  // namespace Quarno
