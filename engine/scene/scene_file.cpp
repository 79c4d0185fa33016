#include "engine/scene/scene_file.h"

#include <cstdio>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using json = nlohmann::json;

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Join(const std::string& path, const std::string& key) { return path + "/" + key; }

// Resolves "A/B/C" among a file's top-level objects.
// A file's top-level objects under the names the file gave them (a prefab instance may rename its top).
using Scope = std::vector<std::pair<std::string, GameObject*>>;

GameObject* ResolvePath(const Scope& tops, const std::string& path) {
  const size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (const auto& [name, top] : tops) {
    if (name != first) continue;
    if (slash == std::string::npos) return top;
    if (Transform* t = top->transform()->Find(std::string_view(path).substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

enum class Pass { VALUES, REFERENCES };

// Reads a component's fields from its JSON object; the values pass checks every key and type, the
// references pass (once every object of the file exists) resolves object paths.
class JsonReadBinder final : public FieldBinder {
 public:
  JsonReadBinder(const json& node, std::string path, const std::string& file, Pass pass,
                 const Scope* tops)
      : file_(file), pass_(pass), tops_(tops) {
    stack_.push_back({&node, std::move(path), false, {}});
  }

  void Finish() { CheckUnknown(stack_.back()); }

  void Value(const char* n, bool& v) override {
    if (auto* j = Get(n)) v = Expect(j->is_boolean(), n, "a boolean") ? j->get<bool>() : v;
  }
  void Value(const char* n, int32_t& v) override {
    if (auto* j = Get(n)) {
      Expect(j->is_number_integer(), n, "an integer");
      const int64_t x = j->get<int64_t>();
      Expect(x >= INT32_MIN && x <= INT32_MAX, n, "a 32-bit integer");
      v = static_cast<int32_t>(x);
    }
  }
  void Value(const char* n, int64_t& v) override {
    if (auto* j = Get(n)) v = Expect(j->is_number_integer(), n, "an integer") ? j->get<int64_t>() : v;
  }
  void Value(const char* n, float& v) override {
    if (auto* j = Get(n)) v = Expect(j->is_number(), n, "a number") ? j->get<float>() : v;
  }
  void Value(const char* n, double& v) override {
    if (auto* j = Get(n)) v = Expect(j->is_number(), n, "a number") ? j->get<double>() : v;
  }
  void Value(const char* n, std::string& v) override {
    if (auto* j = Get(n)) v = Expect(j->is_string(), n, "a string") ? j->get<std::string>() : v;
  }
  void Value(const char* n, Vector2& v) override {
    if (auto* j = Get(n)) Numbers(*j, n, &v.x, 2, 2);
  }
  void Value(const char* n, Vector3& v) override {
    if (auto* j = Get(n)) {
      float f[3] = {v.x, v.y, v.z};
      Numbers(*j, n, f, 2, 3);
      v = {f[0], f[1], f[2]};
    }
  }
  void Value(const char* n, Vector4& v) override {
    if (auto* j = Get(n)) Numbers(*j, n, &v.x, 4, 4);
  }
  void Value(const char* n, Quaternion& v) override {
    if (auto* j = Get(n)) {
      float e[3] = {0, 0, 0};
      Numbers(*j, n, e, 3, 3);
      v = EulerToQuaternion({e[0], e[1], e[2]});
    }
  }
  void Value(const char* n, Color& v) override {
    const json* j = Get(n);
    if (!j) return;
    if (j->is_string()) {
      const std::string s = j->get<std::string>();
      unsigned r = 0, g = 0, b = 0, a = 255;
      const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                      (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
      Expect(ok, n, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
      v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
      return;
    }
    float c[4] = {v.r, v.g, v.b, 1.0f};
    Numbers(*j, n, c, 3, 4);
    v = {c[0], c[1], c[2], c[3]};
  }
  void Value(const char* n, Rect& v) override {
    if (auto* j = Get(n)) Numbers(*j, n, &v.x, 4, 4);
  }
  void EnumValue(const char* n, int& v, const std::vector<const char*>& names) override {
    const json* j = Get(n);
    if (!j) return;
    if (j->is_number_integer()) {
      v = j->get<int>();
      return;
    }
    Expect(j->is_string() && !names.empty(), n, names.empty() ? "an integer" : "a member name");
    const std::string s = j->get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] && s == names[i]) {
        v = static_cast<int>(i);
        return;
      }
    Fail(n, "unknown member \"" + s + "\"");
  }
  void Reference(const char* n, RefField& ref) override {
    const json* j = GetAny(n);
    if (!j) return;
    if (pass_ == Pass::VALUES) {
      Expect(j->is_string() || j->is_null(), n, "an object path or null");
      return;
    }
    if (j->is_null()) {
      ref.SetTarget(nullptr);
      return;
    }
    const std::string target = j->get<std::string>();
    GameObject* go = tops_ ? ResolvePath(*tops_, target) : nullptr;
    if (!go) Fail(n, "dangling reference \"" + target + "\"");
    if (!ref.SetTarget(go)) Fail(n, "\"" + target + "\" has no component of the referenced type");
  }
  void Asset(const char* n, AssetField& asset) override {
    if (auto* j = Get(n)) {
      Expect(j->is_string(), n, "a resource path");
      asset.SetPath(j->get<std::string>());
    }
  }
  void Struct(const char* n, const std::function<void(FieldBinder&)>& body) override {
    const json* j = GetAny(n);
    if (!j) return;
    if (pass_ == Pass::VALUES) Expect(j->is_object(), n, "an object");
    Push(j, n);
    body(*this);
    Pop();
  }
  void List(const char* n, ListField& list) override {
    const json* j = GetAny(n);
    if (!j) return;
    if (pass_ == Pass::VALUES) {
      Expect(j->is_array(), n, "an array");
      list.Resize(j->size());
    }
    const size_t count = std::min(list.Size(), j->size());
    const Frame& top = stack_.back();
    const std::string listPath = (top.element && n[0] == '\0') ? top.path : Join(top.path, n);
    for (size_t i = 0; i < count; ++i) {
      stack_.push_back({&(*j)[i], Join(listPath, std::to_string(i)), true, {}});
      list.BindElement(*this, i);
      Pop();
    }
  }

 private:
  struct Frame {
    const json* node;
    std::string path;
    bool element = false;
    std::vector<std::string> used;
  };

  // The field's JSON in the values pass (marking the key as known), nothing in the references pass.
  const json* Get(const char* n) { return pass_ == Pass::VALUES ? GetAny(n) : nullptr; }
  const json* GetAny(const char* n) {
    Frame& f = stack_.back();
    if (f.element && n[0] == '\0') return f.node;
    if (!f.node->is_object()) return nullptr;
    f.used.emplace_back(n);
    auto it = f.node->find(n);
    return it == f.node->end() ? nullptr : &*it;
  }
  void Push(const json* node, const std::string& key, bool element = false) {
    std::string path = key.empty() ? stack_.back().path : Join(stack_.back().path, key);
    stack_.push_back({node, std::move(path), element, {}});
  }
  void Pop() {
    if (pass_ == Pass::VALUES && !stack_.back().element) CheckUnknown(stack_.back());
    stack_.pop_back();
  }
  void CheckUnknown(const Frame& f) {
    if (pass_ != Pass::VALUES || !f.node->is_object()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
      bool known = false;
      for (const auto& u : f.used)
        if (u == it.key()) known = true;
      if (!known) throw LoadError(file_ + ": " + Join(f.path, it.key()) + ": unknown field");
    }
  }
  bool Expect(bool ok, const char* n, const char* what) {
    if (!ok) Fail(n, std::string("expected ") + what);
    return true;
  }
  [[noreturn]] void Fail(const char* n, const std::string& message) {
    const Frame& f = stack_.back();
    const std::string path = (f.element && n[0] == '\0') ? f.path : Join(f.path, n);
    throw LoadError(file_ + ": " + path + ": " + message);
  }
  void Numbers(const json& j, const char* n, float* out, size_t minCount, size_t maxCount) {
    Expect(j.is_array() && j.size() >= minCount && j.size() <= maxCount, n,
           minCount == maxCount ? (std::to_string(minCount) + " numbers").c_str()
                                : (std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers").c_str());
    for (size_t i = 0; i < j.size(); ++i) {
      Expect(j[i].is_number(), n, "numbers");
      out[i] = j[i].get<float>();
    }
  }

  const std::string& file_;
  Pass pass_;
  const Scope* tops_;
  std::vector<Frame> stack_;
};

struct ComponentJson {
  Component* component;
  const json* fields;
  std::string path;
  const Scope* scope;  // the file whose paths its references use
  std::string file;
};

class Builder {
 public:
  explicit Builder(std::string file) : file_(std::move(file)) {}

  std::vector<GameObject*> BuildFile(const json& file, Transform* parent, int depth) {
    if (!file.is_object()) throw LoadError(file_ + ": /: expected an object with \"objects\"");
    for (auto it = file.begin(); it != file.end(); ++it)
      if (it.key() != "objects") throw LoadError(file_ + ": /" + it.key() + ": unknown field");
    auto objects = file.find("objects");
    if (objects == file.end() || !objects->is_array()) throw LoadError(file_ + ": /objects: expected an array");
    auto tops = std::make_unique<Scope>();
    Scope* scope = tops.get();
    scopes_.push_back(std::move(tops));
    std::vector<GameObject*> built;
    for (size_t i = 0; i < objects->size(); ++i) {
      GameObject* go = BuildObject((*objects)[i], "/objects/" + std::to_string(i), parent, scope, depth);
      scope->emplace_back(go->name, go);
      built.push_back(go);
    }
    return built;
  }

  void ResolveReferences() {
    for (const ComponentJson& c : components_) {
      JsonReadBinder refs(*c.fields, c.path, c.file, Pass::REFERENCES, c.scope);
      c.component->Bind(refs);
    }
  }

  std::vector<GameObject*> created;  // every top object made, for clean-up on error

 private:
  GameObject* BuildObject(const json& entry, const std::string& path, Transform* parent, Scope* scope,
                          int depth) {
    if (depth > 64) throw LoadError(file_ + ": " + path + ": objects nested too deeply");
    if (!entry.is_object()) throw LoadError(file_ + ": " + path + ": expected an object");
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      static const char* keys[] = {"name", "active", "tag", "layer", "components", "children", "prefab"};
      bool known = false;
      for (const char* k : keys) known |= it.key() == k;
      if (!known) throw LoadError(file_ + ": " + Join(path, it.key()) + ": unknown field");
    }
    auto str = [&](const char* key, const std::string& fallback) {
      auto it = entry.find(key);
      if (it == entry.end()) return fallback;
      if (!it->is_string()) throw LoadError(file_ + ": " + Join(path, key) + ": expected a string");
      return it->get<std::string>();
    };
    const json* components = nullptr;
    if (auto it = entry.find("components"); it != entry.end()) {
      if (!it->is_array()) throw LoadError(file_ + ": " + Join(path, "components") + ": expected an array");
      components = &*it;
    }

    GameObject* go = nullptr;
    if (entry.contains("prefab")) {
      const std::string prefab = str("prefab", "");
      auto file = Resources::LoadJson(prefab);
      if (!file) throw LoadError(file_ + ": " + Join(path, "prefab") + ": cannot load prefab \"" + prefab + "\"");
      if (++prefabDepth_ > 16) throw LoadError(file_ + ": " + path + ": prefabs nested too deeply");
      std::vector<GameObject*> tops;
      {
        const std::string outer = file_;
        file_ = prefab;
        tops = BuildFile(*file, parent, depth + 1);
        file_ = outer;
      }
      --prefabDepth_;
      if (tops.size() != 1) throw LoadError(file_ + ": " + Join(path, "prefab") + ": a prefab has one top object");
      go = tops[0];
      if (entry.contains("name")) go->name = str("name", go->name);
    } else {
      bool rect = false;
      if (components)
        for (const auto& c : *components)
          if (c.is_object() && c.contains("RectTransform")) rect = true;
      go = GameObject::Create(str("name", "GameObject"), parent, rect);
    }
    if (!parent) created.push_back(go);
    if (entry.contains("tag")) go->tag = str("tag", go->tag);
    if (auto it = entry.find("layer"); it != entry.end()) {
      if (!it->is_number_integer()) throw LoadError(file_ + ": " + Join(path, "layer") + ": expected an integer");
      go->layer = it->get<int>();
    }
    if (auto it = entry.find("active"); it != entry.end()) {
      if (!it->is_boolean()) throw LoadError(file_ + ": " + Join(path, "active") + ": expected a boolean");
      go->SetActive(it->get<bool>());
    }
    if (components) {
      std::unordered_map<Component*, bool> claimed;
      for (size_t i = 0; i < components->size(); ++i) {
        const json& c = (*components)[i];
        const std::string cpath = Join(path, "components/" + std::to_string(i));
        if (!c.is_object() || c.size() != 1)
          throw LoadError(file_ + ": " + cpath + ": expected { \"Type\": { fields } }");
        const std::string type = c.begin().key();
        const json& fields = c.begin().value();
        if (!fields.is_object()) throw LoadError(file_ + ": " + Join(cpath, type) + ": expected an object");
        Component* component = FindOrAdd(go, type, cpath, claimed);
        JsonReadBinder values(fields, Join(cpath, type), file_, Pass::VALUES, scope);
        component->Bind(values);
        values.Finish();
        components_.push_back({component, &fields, Join(cpath, type), scope, file_});
      }
    }
    if (auto it = entry.find("children"); it != entry.end()) {
      if (!it->is_array()) throw LoadError(file_ + ": " + Join(path, "children") + ": expected an array");
      for (size_t i = 0; i < it->size(); ++i)
        BuildObject((*it)[i], Join(path, "children/" + std::to_string(i)), go->transform(), scope, depth + 1);
    }
    return go;
  }

  Component* FindOrAdd(GameObject* go, const std::string& type, const std::string& path,
                       std::unordered_map<Component*, bool>& claimed_) {
    if (type == "Transform" || type == "RectTransform") {
      if (type == "RectTransform" && !go->transform()->IsRect())
        throw LoadError(file_ + ": " + path + ": RectTransform on an object made without one");
      return go->transform();
    }
    for (const auto& c : go->components())
      if (c->TypeName() == type && !claimed_.count(c.get())) {
        claimed_[c.get()] = true;
        return c.get();
      }
    std::unique_ptr<Component> made = ComponentRegistry::Create(type);
    if (!made) throw LoadError(file_ + ": " + path + ": unknown component type \"" + type + "\"");
    Component* raw = go->AddComponent(std::move(made));
    claimed_[raw] = true;
    return raw;
  }

  std::string file_;
  int prefabDepth_ = 0;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<ComponentJson> components_;
};

// Writes fields as JSON; references as paths inside the written objects.
class JsonWriteBinder final : public FieldBinder {
 public:
  JsonWriteBinder(json& out, const std::unordered_map<const Object*, std::string>& paths) : paths_(paths) {
    stack_.push_back(&out);
  }
  void Value(const char* n, bool& v) override { Put(n, v); }
  void Value(const char* n, int32_t& v) override { Put(n, v); }
  void Value(const char* n, int64_t& v) override { Put(n, v); }
  void Value(const char* n, float& v) override { Put(n, v); }
  void Value(const char* n, double& v) override { Put(n, v); }
  void Value(const char* n, std::string& v) override { Put(n, v); }
  void Value(const char* n, Vector2& v) override { Put(n, json::array({v.x, v.y})); }
  void Value(const char* n, Vector3& v) override { Put(n, json::array({v.x, v.y, v.z})); }
  void Value(const char* n, Vector4& v) override { Put(n, json::array({v.x, v.y, v.z, v.w})); }
  void Value(const char* n, Quaternion& v) override {
    const Vector3 e = QuaternionToEuler(v);
    Put(n, json::array({e.x, e.y, e.z}));
  }
  void Value(const char* n, Color& v) override { Put(n, json::array({v.r, v.g, v.b, v.a})); }
  void Value(const char* n, Rect& v) override { Put(n, json::array({v.x, v.y, v.width, v.height})); }
  void EnumValue(const char* n, int& v, const std::vector<const char*>& names) override {
    if (v >= 0 && static_cast<size_t>(v) < names.size() && names[v])
      Put(n, std::string(names[v]));
    else
      Put(n, v);
  }
  void Reference(const char* n, RefField& ref) override {
    Object* t = ref.GetTarget();
    if (auto* c = dynamic_cast<Component*>(t)) t = c->gameObject();
    auto it = t ? paths_.find(t) : paths_.end();
    Put(n, it == paths_.end() ? json(nullptr) : json(it->second));
  }
  void Asset(const char* n, AssetField& a) override { Put(n, a.GetPath()); }
  void Struct(const char* n, const std::function<void(FieldBinder&)>& body) override {
    json child = json::object();
    stack_.push_back(&child);
    body(*this);
    stack_.pop_back();
    Put(n, std::move(child));
  }
  void List(const char* n, ListField& list) override {
    json arr = json::array();
    for (size_t i = 0; i < list.Size(); ++i) {
      json element;
      stack_.push_back(&element);
      list.BindElement(*this, i);
      stack_.pop_back();
      arr.push_back(std::move(element));
    }
    Put(n, std::move(arr));
  }

 private:
  void Put(const char* n, json v) {
    json& top = *stack_.back();
    if (n[0] == '\0')
      top = std::move(v);
    else
      top[n] = std::move(v);
  }
  const std::unordered_map<const Object*, std::string>& paths_;
  std::vector<json*> stack_;
};

json WriteObject(GameObject* go, const std::unordered_map<const Object*, std::string>& paths) {
  json o = json::object();
  o["name"] = go->name;
  if (!go->activeSelf()) o["active"] = false;
  if (go->tag != "Untagged") o["tag"] = go->tag;
  if (go->layer != 0) o["layer"] = go->layer;
  json comps = json::array();
  for (const auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    const std::string& type = c->TypeName();
    if (type.empty()) continue;
    json fields = json::object();
    JsonWriteBinder w(fields, paths);
    c->Bind(w);
    comps.push_back(json{{type, fields}});
  }
  o["components"] = comps;
  if (go->transform()->childCount() > 0) {
    json children = json::array();
    for (Transform* t : go->transform()->children()) children.push_back(WriteObject(t->gameObject(), paths));
    o["children"] = children;
  }
  return o;
}

void CollectPaths(GameObject* go, const std::string& path, std::unordered_map<const Object*, std::string>& out) {
  out.emplace(go, path);
  for (Transform* t : go->transform()->children())
    CollectPaths(t->gameObject(), path + "/" + t->gameObject()->name, out);
}

}  // namespace

namespace SceneFile {

BuildResult BuildDormant(const json& file, const std::string& fileName, Transform* parent) {
  World& world = World::Get();
  BuildResult result;
  Builder builder(fileName);
  world.BeginDormant();
  try {
    result.objects = builder.BuildFile(file, parent, 0);
    builder.ResolveReferences();
  } catch (const LoadError& e) {
    result.error = e.what();
  } catch (const std::exception& e) {
    result.error = fileName + ": " + e.what();
  }
  world.EndDormant();
  if (!result.ok()) {
    for (GameObject* o : builder.created) Destroy(o);
    for (GameObject* o : result.objects) Destroy(o);
    result.objects.clear();
  }
  return result;
}

BuildResult BuildDormantFromResource(const std::string& path, Transform* parent) {
  auto file = Resources::LoadJson(path);
  if (!file) return {{}, path + ": cannot read the file or it is not valid JSON"};
  return BuildDormant(*file, path, parent);
}

GameObject* InstantiatePrefab(const std::string& path, Transform* parent) {
  BuildResult r = BuildDormantFromResource(path, parent);
  if (!r.ok()) {
    Log::Error(r.error);
    return nullptr;
  }
  if (r.objects.size() != 1) {
    Log::Error(path + ": a prefab has one top object");
    for (GameObject* o : r.objects) Destroy(o);
    return nullptr;
  }
  if (!World::Get().creatingDormant()) World::Get().WakeDormant(r.objects);
  return r.objects[0];
}

json Write(const std::vector<GameObject*>& objects) {
  std::unordered_map<const Object*, std::string> paths;
  for (GameObject* o : objects) CollectPaths(o, o->name, paths);
  json file = json::object();
  json arr = json::array();
  for (GameObject* o : objects) arr.push_back(WriteObject(o, paths));
  file["objects"] = arr;
  return file;
}

}  // namespace SceneFile
}  // namespace engine
