// Handler lists bound in scene files: each entry names a target object and a method registered for one of
// its components, like a button's click handlers ("OnClose" on "Canvas/Popup").
//
//   ENGINE_REGISTER_METHOD(Quarno::Popups::Popup, OnClose);   // in the component's .cpp
//   "pointerClick": [ { "target": "Canvas/Pause", "method": "OnClose" } ]
//   "pointerClick": [ { "target": "Canvas/Store", "method": "OnSelect", "argument": 2 } ]
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

// One bound call: the method `method` of the first component on `target` that has it.
struct HandlerCall {
  Ref<GameObject> target;
  std::string method;
  int argument = 0;
  void Bind(FieldBinder& b);
  // False when the target is gone or none of its components has the method.
  bool Invoke() const;
};

// An ordered list of bound calls, plus calls added from code. Bind its `calls` as the field:
// b.Field("pointerClick", pointerClick.calls).
class HandlerList {
 public:
  std::vector<HandlerCall> calls;
  // Calls every bound handler in order, then every code listener.
  void Invoke() const;
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t size() const { return calls.size() + listeners_.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

namespace ComponentMethods {
// `call` returns false when the component is not of the registering type.
using Call = std::function<bool(Component*, const HandlerCall&)>;
void Register(const std::string& name, Call call);
bool Invoke(Component* component, const HandlerCall& call);
}  // namespace ComponentMethods

namespace detail {
struct MethodRegistrar {
  MethodRegistrar(const char* name, ComponentMethods::Call call) { ComponentMethods::Register(name, std::move(call)); }
};
}  // namespace detail

}  // namespace engine

// Makes `Type::Method()` (no arguments) callable from handler lists in scene files.
#define ENGINE_REGISTER_METHOD(Type, Method)                                                         \
  static const ::engine::detail::MethodRegistrar ENGINE_REGISTER_COMPONENT_CONCAT(methodRegistrar_, \
                                                                                  __COUNTER__)(     \
      #Method, [](::engine::Component* c, const ::engine::HandlerCall&) {                            \
        auto* t = dynamic_cast<Type*>(c);                                                            \
        if (!t) return false;                                                                        \
        t->Method();                                                                                 \
        return true;                                                                                 \
      })
// Makes `Type::Method(int)` callable, with the entry's "argument".
#define ENGINE_REGISTER_METHOD_INT(Type, Method)                                                     \
  static const ::engine::detail::MethodRegistrar ENGINE_REGISTER_COMPONENT_CONCAT(methodRegistrar_, \
                                                                                  __COUNTER__)(     \
      #Method, [](::engine::Component* c, const ::engine::HandlerCall& h) {                          \
        auto* t = dynamic_cast<Type*>(c);                                                            \
        if (!t) return false;                                                                        \
        t->Method(h.argument);                                                                       \
        return true;                                                                                 \
      })
