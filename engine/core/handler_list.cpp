#include "engine/core/handler_list.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace engine {
namespace {
std::multimap<std::string, ComponentMethods::Call>& Methods() {
  static auto* m = new std::multimap<std::string, ComponentMethods::Call>();
  return *m;
}
}  // namespace

void ComponentMethods::Register(const std::string& name, Call call) { Methods().emplace(name, std::move(call)); }

bool ComponentMethods::Invoke(Component* component, const HandlerCall& call) {
  auto [begin, end] = Methods().equal_range(call.method);
  for (auto it = begin; it != end; ++it)
    if (it->second(component, call)) return true;
  return false;
}

void HandlerCall::Bind(FieldBinder& b) {
  b.Field("target", target);
  b.Field("method", method);
  b.Field("argument", argument);
}

bool HandlerCall::Invoke() const {
  GameObject* go = target.Get();
  if (!go) return false;
  // Copy the list: a handler may add or remove components.
  std::vector<Component*> components;
  for (const auto& c : go->components()) components.push_back(c.get());
  for (Component* c : components)
    if (c->IsAlive() && ComponentMethods::Invoke(c, *this)) return true;
  Log::Warning(go->Path() + ": no component has the handler \"" + method + "\"");
  return false;
}

void HandlerList::Invoke() const {
  const std::vector<HandlerCall> copy = calls;  // handlers may rebind the list
  for (const HandlerCall& c : copy) c.Invoke();
  const auto listeners = listeners_;
  for (const auto& l : listeners) l();
}

}  // namespace engine
