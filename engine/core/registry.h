// The component registry: every component type registers its name and a factory once, so scenes,
// prefabs and Instantiate can create it by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void Register(const std::string& name, std::type_index type, Factory factory);
  // A new component of that registered name, or null.
  static std::unique_ptr<Component> Create(const std::string& name);
  static bool Has(const std::string& name);
  // The registered name of a type, or "" when unregistered.
  static const std::string& NameOf(std::type_index type);
  static std::vector<std::string> Names();
};

namespace detail {
template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    ComponentRegistry::Register(name, typeid(T), [] { return std::make_unique<T>(); });
  }
};
}  // namespace detail

}  // namespace engine

// Registers a component type under a name, in one .cpp file: ENGINE_REGISTER_COMPONENT(Quarno::Entities::Button)
// registers it as "Quarno::Entities::Button". ENGINE_REGISTER_COMPONENT_AS(Type, "Name") picks the name.
#define ENGINE_REGISTER_COMPONENT_CONCAT2(a, b) a##b
#define ENGINE_REGISTER_COMPONENT_CONCAT(a, b) ENGINE_REGISTER_COMPONENT_CONCAT2(a, b)
#define ENGINE_REGISTER_COMPONENT_AS(Type, Name)                                           \
  static const ::engine::detail::ComponentRegistrar<Type> ENGINE_REGISTER_COMPONENT_CONCAT( \
      componentRegistrar_, __COUNTER__)(Name)
#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_COMPONENT_AS(Type, #Type)
