#include "engine/ui/ui_objects.h"

#include <vector>

namespace engine {
namespace {
std::vector<UiObject>& Table() {
  static auto* table = new std::vector<UiObject>();
  return *table;
}
}  // namespace

UiObject& UiObjects::Of(const GameObject* object) {
  auto& table = Table();
  const uint32_t index = object->InstanceIndex();
  if (index >= table.size()) table.resize(std::max<size_t>(index + 1, table.size() * 2));
  UiObject& entry = table[index];
  if (entry.generation != object->Generation()) {
    entry = UiObject();
    entry.generation = object->Generation();
  }
  return entry;
}

UiObject* UiObjects::Find(const GameObject* object) {
  auto& table = Table();
  const uint32_t index = object->InstanceIndex();
  if (index >= table.size() || table[index].generation != object->Generation()) return nullptr;
  return &table[index];
}

void UiObjects::Reset() { Table().clear(); }

}  // namespace engine
