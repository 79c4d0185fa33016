#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {
using Slot = detail::HandleSlot;
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
};
SlotTable& Table() {
  static SlotTable* table = new SlotTable();  // never destroyed: objects may outlive static destruction order
  return *table;
}
}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (!t.freeList.empty()) {
    index_ = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
    detail::handleSlots = {t.slots.data(), static_cast<uint32_t>(t.slots.size())};
  }
  Slot& s = t.slots[index_];
  s.object = this;
  s.alive = true;
  generation_ = s.generation;
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[index_];
  if (s.alive) ++s.generation;
  s.alive = false;
  s.object = nullptr;
  t.freeList.push_back(index_);
}

bool Object::IsAlive() const {
  const Slot& s = Table().slots[index_];
  return s.alive && s.generation == generation_;
}

void Object::InvalidateHandles() {
  Slot& s = Table().slots[index_];
  if (!s.alive) return;
  s.alive = false;
  ++s.generation;
}

namespace detail {
const void* HandleAddress(uint32_t index) {
  SlotTable& t = Table();
  return index < t.slots.size() ? &t.slots[index] : nullptr;
}

}  // namespace detail

}  // namespace engine
