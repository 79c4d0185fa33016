#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {
using Slot = detail::HandleSlot;
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> live;  // detail::HandleSlots::live: the one record of which objects are alive
  std::vector<uint32_t> freeList;
};
SlotTable& Table() {
  static SlotTable* table = new SlotTable();  // never destroyed: objects may outlive static destruction order
  return *table;
}
// A new generation for a slot whose object ends (0 stays free to mean "not alive"), and one more death counted.
void NextGeneration(Slot& s) {
  if (++s.generation == 0) s.generation = 1;
  ++detail::handleDeaths;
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
    t.live.push_back(0);
    detail::handleSlots = {t.slots.data(), t.live.data(), static_cast<uint32_t>(t.slots.size())};
  }
  Slot& s = t.slots[index_];
  s.object = this;
  generation_ = s.generation;
  t.live[index_] = s.generation;
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[index_];
  if (t.live[index_] != 0) NextGeneration(s);
  s.object = nullptr;
  t.live[index_] = 0;
  t.freeList.push_back(index_);
}

bool Object::IsAlive() const { return Table().live[index_] == generation_; }

void Object::InvalidateHandles() {
  SlotTable& t = Table();
  if (t.live[index_] == 0) return;
  NextGeneration(t.slots[index_]);
  t.live[index_] = 0;
}

}  // namespace engine
