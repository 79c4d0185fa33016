#include "engine/core/registry.h"

#include <map>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
struct Tables {
  std::map<std::string, ComponentRegistry::Factory> byName;
  std::unordered_map<std::type_index, std::string> names;
};
Tables& Get() {
  static Tables* t = new Tables();
  return *t;
}
}  // namespace

void ComponentRegistry::Register(const std::string& name, std::type_index type, Factory factory) {
  Tables& t = Get();
  if (t.byName.count(name)) Log::Warning("component type registered twice: " + name);
  t.byName[name] = std::move(factory);
  t.names[type] = name;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  Tables& t = Get();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Get().byName.count(name) > 0; }

const std::string& ComponentRegistry::NameOf(std::type_index type) {
  static const std::string none;
  Tables& t = Get();
  auto it = t.names.find(type);
  return it == t.names.end() ? none : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, f] : Get().byName) out.push_back(name);
  return out;
}

ENGINE_REGISTER_COMPONENT_AS(Transform, "Transform");
ENGINE_REGISTER_COMPONENT_AS(RectTransform, "RectTransform");

}  // namespace engine
