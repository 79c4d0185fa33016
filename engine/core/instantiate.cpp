#include "engine/core/instantiate.h"

#include <variant>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct AssetSnapshot {
  std::string path;
  std::shared_ptr<void> value;
};
struct ListSize {
  size_t n;
};
struct StructMark {};
using Entry = std::variant<bool, int32_t, int64_t, float, double, std::string, Vector2, Vector3, Vector4, Quaternion,
                           Color, Rect, Object*, AssetSnapshot, ListSize, StructMark>;

// Records every field value in binding order.
class SnapshotBinder final : public FieldBinder {
 public:
  std::vector<Entry> entries;
  void Value(const char*, bool& v) override { entries.emplace_back(v); }
  void Value(const char*, int32_t& v) override { entries.emplace_back(v); }
  void Value(const char*, int64_t& v) override { entries.emplace_back(v); }
  void Value(const char*, float& v) override { entries.emplace_back(v); }
  void Value(const char*, double& v) override { entries.emplace_back(v); }
  void Value(const char*, std::string& v) override { entries.emplace_back(v); }
  void Value(const char*, Vector2& v) override { entries.emplace_back(v); }
  void Value(const char*, Vector3& v) override { entries.emplace_back(v); }
  void Value(const char*, Vector4& v) override { entries.emplace_back(v); }
  void Value(const char*, Quaternion& v) override { entries.emplace_back(v); }
  void Value(const char*, Color& v) override { entries.emplace_back(v); }
  void Value(const char*, Rect& v) override { entries.emplace_back(v); }
  void EnumValue(const char*, int& v, const std::vector<const char*>&) override { entries.emplace_back(int32_t{v}); }
  void Reference(const char*, RefField& ref) override { entries.emplace_back(ref.GetTarget()); }
  void Asset(const char*, AssetField& a) override { entries.emplace_back(AssetSnapshot{a.GetPath(), a.GetErased()}); }
  void Struct(const char*, const std::function<void(FieldBinder&)>& body) override {
    entries.emplace_back(StructMark{});
    body(*this);
  }
  void List(const char*, ListField& list) override {
    const size_t n = list.Size();
    entries.emplace_back(ListSize{n});
    for (size_t i = 0; i < n; ++i) list.BindElement(*this, i);
  }
};

// Writes recorded values back in the same order.
class ApplyBinder final : public FieldBinder {
 public:
  ApplyBinder(const std::vector<Entry>& e, const std::unordered_map<Object*, Object*>& remap) : e_(e), remap_(remap) {}
  template <class T>
  void Take(T& v) {
    if (i_ < e_.size())
      if (const T* p = std::get_if<T>(&e_[i_])) v = *p;
    ++i_;
  }
  void Value(const char*, bool& v) override { Take(v); }
  void Value(const char*, int32_t& v) override { Take(v); }
  void Value(const char*, int64_t& v) override { Take(v); }
  void Value(const char*, float& v) override { Take(v); }
  void Value(const char*, double& v) override { Take(v); }
  void Value(const char*, std::string& v) override { Take(v); }
  void Value(const char*, Vector2& v) override { Take(v); }
  void Value(const char*, Vector3& v) override { Take(v); }
  void Value(const char*, Vector4& v) override { Take(v); }
  void Value(const char*, Quaternion& v) override { Take(v); }
  void Value(const char*, Color& v) override { Take(v); }
  void Value(const char*, Rect& v) override { Take(v); }
  void EnumValue(const char*, int& v, const std::vector<const char*>&) override {
    int32_t x = v;
    Take(x);
    v = x;
  }
  void Reference(const char*, RefField& ref) override {
    Object* target = nullptr;
    if (i_ < e_.size())
      if (auto* p = std::get_if<Object*>(&e_[i_])) target = *p;
    ++i_;
    if (target) {
      auto it = remap_.find(target);
      if (it != remap_.end()) target = it->second;
    }
    ref.SetTarget(target);
  }
  void Asset(const char*, AssetField& a) override {
    if (i_ < e_.size())
      if (auto* p = std::get_if<AssetSnapshot>(&e_[i_])) a.SetErased(p->path, p->value);
    ++i_;
  }
  void Struct(const char*, const std::function<void(FieldBinder&)>& body) override {
    ++i_;
    body(*this);
  }
  void List(const char*, ListField& list) override {
    size_t n = 0;
    if (i_ < e_.size())
      if (auto* p = std::get_if<ListSize>(&e_[i_])) n = p->n;
    ++i_;
    list.Resize(n);
    for (size_t k = 0; k < n; ++k) list.BindElement(*this, k);
  }

 private:
  const std::vector<Entry>& e_;
  const std::unordered_map<Object*, Object*>& remap_;
  size_t i_ = 0;
};

GameObject* CloneStructure(GameObject* src, Transform* parent, std::unordered_map<Object*, Object*>& map,
                           std::vector<std::pair<Component*, Component*>>& pairs) {
  GameObject* dst = GameObject::Create(src->name, parent, src->transform()->IsRect());
  dst->tag = src->tag;
  dst->layer = src->layer;
  dst->SetActive(src->activeSelf());
  map[src] = dst;
  map[src->transform()] = dst->transform();
  pairs.emplace_back(src->transform(), dst->transform());
  for (const auto& c : src->components()) {
    if (c.get() == src->transform() || !c->IsAlive()) continue;
    const std::string& type = c->TypeName();
    std::unique_ptr<Component> copy = type.empty() ? nullptr : ComponentRegistry::Create(type);
    if (!copy) {
      Log::Error(src->Path() + ": component of an unregistered type is not copied");
      continue;
    }
    if (c->IsBehaviour()) static_cast<Behaviour*>(copy.get())->SetEnabled(static_cast<Behaviour*>(c.get())->enabled());
    Component* raw = dst->AddComponent(std::move(copy));
    map[c.get()] = raw;
    pairs.emplace_back(c.get(), raw);
  }
  for (Transform* child : src->transform()->children()) CloneStructure(child->gameObject(), dst->transform(), map, pairs);
  return dst;
}

}  // namespace

void CopyFields(Component* from, Component* to, const std::unordered_map<Object*, Object*>& remap) {
  SnapshotBinder snap;
  from->Bind(snap);
  ApplyBinder apply(snap.entries, remap);
  to->Bind(apply);
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original || !original->IsAlive()) return nullptr;
  World& world = World::Get();
  std::unordered_map<Object*, Object*> map;
  std::vector<std::pair<Component*, Component*>> pairs;
  world.BeginDormant();
  GameObject* copy = CloneStructure(original, nullptr, map, pairs);
  for (auto& [from, to] : pairs) CopyFields(from, to, map);
  if (parent) copy->transform()->SetParent(parent, false);
  if (worldPositionStays) {
    copy->transform()->SetPosition(original->transform()->position());
    copy->transform()->SetRotation(original->transform()->rotation());
  }
  world.EndDormant();
  if (!world.creatingDormant()) world.WakeDormant({copy});
  return copy;
}

}  // namespace engine
