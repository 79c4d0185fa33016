#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
  World& world = World::Get();
  auto* go = new GameObject();
  go->name = std::move(name);
  go->dormant_ = world.creatingDormant();
  std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  t->gameObject_ = go;
  t->transform_ = t.get();
  go->transform_ = t.get();
  go->components_.push_back(std::move(t));
  world.Register(go);
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  } else {
    go->scene_ = world.activeScene();
    world.AddRoot(go);
  }
  if (!go->dormant_) world.RefreshActiveState(go);
  return go;
}

GameObject::~GameObject() {
  for (Transform* t : transform_->children_) delete t->gameObject();
  transform_->children_.clear();
  components_.clear();
}

void GameObject::SetActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  World::Get().RefreshActiveState(this);
}

GameObject* GameObject::parent() const {
  return transform_->parent_ ? transform_->parent_->gameObject() : nullptr;
}

std::string GameObject::Path() const {
  std::string path = name;
  for (GameObject* p = parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

int GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent()) o = o->parent();
  return o->scene_;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (destroyed_) {
    Log::Error(Path() + ": component added to a destroyed object");
    return nullptr;
  }
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->transform_ = transform_;
  components_.push_back(std::move(component));
  if (raw->IsBehaviour()) {
    auto* b = static_cast<Behaviour*>(raw);
    World& world = World::Get();
    world.RegisterBehaviour(b);
    if (activeInHierarchy_) {
      b->flags_.awake = true;
      World::Call(b, "Awake", [b] { b->Awake(); });
      world.EnableBehaviour(b);
    }
  }
  return raw;
}

namespace {
GameObject* FindChildPath(GameObject* top, std::string_view rest) {
  if (rest.empty()) return top;
  Transform* t = top->transform()->Find(rest);
  return t ? t->gameObject() : nullptr;
}

GameObject* FindByName(GameObject* o, std::string_view name) {
  if (!o->activeInHierarchy()) return nullptr;
  if (o->name == name) return o;
  for (Transform* t : o->transform()->children())
    if (GameObject* f = FindByName(t->gameObject(), name)) return f;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  const auto& roots = World::Get().roots();
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (GameObject* r : roots) {
      if (r->name != first) continue;
      GameObject* f = FindChildPath(r, rest);
      if (f && f->activeInHierarchy()) return f;
    }
    return nullptr;
  }
  for (GameObject* r : roots)
    if (GameObject* f = FindByName(r, nameOrPath)) return f;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (!o->activeInHierarchy()) return;
    if (o->tag == tag) out.push_back(o);
    for (Transform* t : o->transform()->children()) walk(t->gameObject());
  };
  for (GameObject* r : World::Get().roots()) walk(r);
  return out;
}

void Destroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    World::Get().DestroyObject(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    World::Get().DestroyComponent(c);
  }
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  if (object->parent()) {
    Log::Warning(object->Path() + ": DontDestroyOnLoad works on top-level objects only");
    return;
  }
  object->scene_ = GameObject::kDontDestroyScene;
}

// Component ------------------------------------------------------------------

Component::~Component() = default;


const std::string& Component::tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->tag : none;
}

const std::string& Component::TypeName() const { return ComponentRegistry::NameOf(typeid(*this)); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled || flags_.dead) return;
  enabled_ = enabled;
  World& world = World::Get();
  if (enabled) {
    if (gameObject() && gameObject()->activeInHierarchy()) world.EnableBehaviour(this);
  } else {
    world.DisableBehaviour(this);
  }
}

bool Behaviour::isActiveAndEnabled() const { return flags_.enableCalled; }

}  // namespace engine
