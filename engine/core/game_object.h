// GameObject: a named node of the scene hierarchy holding a Transform and components.
// Creating, activating, deactivating and destroying objects is safe inside any hook and during any walk.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  // Makes a new, active object (woken at once when its parent is active in the hierarchy).
  // `rect` gives it a RectTransform (a UI object).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr, bool rect = false);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True when the object's scene is being built and its hooks have not started yet.
  bool IsDormant() const { return dormant_; }

  Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const { return transform_->IsRect() ? static_cast<RectTransform*>(transform_) : nullptr; }
  GameObject* parent() const;
  // "Canvas/Menu/Start" from the top level.
  std::string Path() const;

  // Components.
  template <class T>
  T* AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    AddComponent(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Depth first, this object included; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_->children()) child->gameObject()->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The first active object with that name, or that path ("Canvas/Menu/Start"); null when none.
  static GameObject* Find(std::string_view nameOrPath);
  // Every active object with that tag.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // The scene the object belongs to (its top-level ancestor's); kDontDestroyScene when kept across loads.
  int scene() const;
  static constexpr int kDontDestroyScene = -1;

 private:
  friend class World;
  friend class Transform;
  friend void Destroy(Object* object);
  friend void DontDestroyOnLoad(GameObject* object);
  GameObject() = default;

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dormant_ = false;
  bool destroyed_ = false;
  int scene_ = 0;
};

// Destroys a game object (with its children) or one component: handles read null at once, the object
// leaves its parent at once, OnDisable/OnDestroy run, and memory is freed at the end of the frame.
void Destroy(Object* object);
// Keeps a top-level object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

namespace detail {
template <class T>
bool RefFieldImpl<T>::SetTarget(Object* target) {
  if (!target) {
    ref_.Reset();
    return true;
  }
  if (T* t = dynamic_cast<T*>(target)) {
    ref_.Reset(t);
    return true;
  }
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (T* t = static_cast<T*>(PickFrom(go))) {
      ref_.Reset(t);
      return true;
    }
  }
  return false;
}
template <class T>
Object* RefFieldImpl<T>::PickFrom(GameObject* object) const {
  if constexpr (std::is_same_v<T, GameObject>) {
    return object;
  } else {
    return object ? object->GetComponent<T>() : nullptr;
  }
}
}  // namespace detail

}  // namespace engine
