// One field-binding method per component type serves loading from JSON, cloning by Instantiate and writing
// back to JSON: a component's Bind(FieldBinder&) names each of its editor-set fields once, and the binder
// (reader, writer or cloner) does the rest.
//
//   void Bind(FieldBinder& b) override {
//     b.Field("speed", speed);
//     b.Field("target", target);                     // Ref<GameObject> or Ref<SomeComponent>: a path in the file
//     b.Enum("mode", mode, {"NORMAL", "ENDLESS"});   // an enum written by member name
//     b.Field("sprite", sprite);                     // AssetRef<Sprite>: a resource path
//     b.Field("points", points);                     // std::vector of anything bindable
//     b.Field("scale", scale);                       // a struct with its own Bind(FieldBinder&)
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/types.h"

namespace engine {

class Object;
class GameObject;
class Component;
template <class T>
class Ref;

// A reference field seen through its type: what it points at and what it may point at.
class RefField {
 public:
  virtual ~RefField() = default;
  virtual Object* GetTarget() const = 0;
  // Points the field at `target`, or at the wanted component of a game object; false when the type does not fit.
  virtual bool SetTarget(Object* target) = 0;
  // For a component reference given a game object: the component of the wanted type on it, or null.
  virtual Object* PickFrom(GameObject* object) const = 0;
  virtual bool WantsGameObject() const = 0;
  virtual const char* TypeName() const = 0;
};

// An asset reference field: a resource path and the loaded value.
class AssetField {
 public:
  virtual ~AssetField() = default;
  virtual const std::string& GetPath() const = 0;
  // Sets the path and loads the resource (an empty result when missing).
  virtual void SetPath(const std::string& path) = 0;
  virtual std::shared_ptr<void> GetErased() const = 0;
  virtual void SetErased(const std::string& path, std::shared_ptr<void> value) = 0;
};

// A list field seen through its element binding.
class ListField {
 public:
  virtual ~ListField() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual void BindElement(class FieldBinder& binder, size_t index) = 0;
};

template <class T>
concept HasBind = requires(T t, FieldBinder& b) { t.Bind(b); };

class FieldBinder {
 public:
  virtual ~FieldBinder() = default;

  // Primitive and value fields.
  virtual void Value(const char* name, bool& v) = 0;
  virtual void Value(const char* name, int32_t& v) = 0;
  virtual void Value(const char* name, int64_t& v) = 0;
  virtual void Value(const char* name, float& v) = 0;
  virtual void Value(const char* name, double& v) = 0;
  virtual void Value(const char* name, std::string& v) = 0;
  virtual void Value(const char* name, Vector2& v) = 0;
  virtual void Value(const char* name, Vector3& v) = 0;
  virtual void Value(const char* name, Vector4& v) = 0;
  virtual void Value(const char* name, Quaternion& v) = 0;  // Euler degrees in files
  virtual void Value(const char* name, Color& v) = 0;
  virtual void Value(const char* name, Rect& v) = 0;
  // An enum stored as an int, written by member name when `names` covers it (names[i] is value i).
  virtual void EnumValue(const char* name, int& v, const std::vector<const char*>& names) = 0;
  virtual void Reference(const char* name, RefField& ref) = 0;
  virtual void Asset(const char* name, AssetField& asset) = 0;
  virtual void Struct(const char* name, const std::function<void(FieldBinder&)>& body) = 0;
  virtual void List(const char* name, ListField& list) = 0;

  template <class T>
  void Field(const char* name, T& v);

  template <class E>
  void Enum(const char* name, E& e, std::initializer_list<const char*> names) {
    int i = static_cast<int>(e);
    EnumValue(name, i, std::vector<const char*>(names));
    e = static_cast<E>(i);
  }
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

template <class T>
class RefFieldImpl final : public RefField {
 public:
  explicit RefFieldImpl(Ref<T>& ref) : ref_(ref) {}
  Object* GetTarget() const override { return ref_.Get(); }
  bool SetTarget(Object* target) override;
  Object* PickFrom(GameObject* object) const override;
  bool WantsGameObject() const override { return std::is_same_v<T, GameObject>; }
  const char* TypeName() const override { return typeid(T).name(); }

 private:
  Ref<T>& ref_;
};

template <class T>
class ListFieldImpl final : public ListField {
 public:
  explicit ListFieldImpl(std::vector<T>& v) : v_(v) {}
  size_t Size() const override { return v_.size(); }
  void Resize(size_t n) override { v_.resize(n); }
  void BindElement(FieldBinder& binder, size_t index) override {
    if constexpr (std::is_same_v<T, bool>) {
      bool b = v_[index];
      binder.Field("", b);
      v_[index] = b;
    } else {
      binder.Field("", v_[index]);
    }
  }

 private:
  std::vector<T>& v_;
};
}  // namespace detail

template <class T>
void FieldBinder::Field(const char* name, T& v) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || std::is_same_v<T, Rect>) {
    Value(name, v);
  } else if constexpr (std::is_enum_v<T>) {
    int i = static_cast<int>(v);
    EnumValue(name, i, {});
    v = static_cast<T>(i);
  } else if constexpr (detail::IsRef<T>::value) {
    detail::RefFieldImpl<typename detail::IsRef<T>::Element> f(v);
    Reference(name, f);
  } else if constexpr (std::is_base_of_v<AssetField, T>) {
    Asset(name, v);
  } else if constexpr (detail::IsVector<T>::value) {
    detail::ListFieldImpl<typename detail::IsVector<T>::Element> f(v);
    List(name, f);
  } else if constexpr (HasBind<T>) {
    Struct(name, [&v](FieldBinder& b) { v.Bind(b); });
  } else {
    static_assert(sizeof(T) == 0, "type cannot be bound");
  }
}

}  // namespace engine
