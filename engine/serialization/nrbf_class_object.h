#pragma once
// A serialized class instance: its class and library names and its members in declaration order,
// with typed getters and setters.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/nrbf_value.h"

namespace engine::nrbf {

// How class metadata declares a member's type, as the stream stores it.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The declared type of a member: its kind plus the primitive type or class it names.
struct MemberType {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  std::string libraryName;                        // Class

  static MemberType Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
  static MemberType Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
  static MemberType ArrayOf(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }
  static MemberType Strings() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
  static MemberType Objects() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
  // A class in libraryName, or a system class when libraryName is empty.
  static MemberType ClassNamed(std::string className, std::string libraryName);

  // The type a writer declares for a member holding value when no declared type fits: the value's own type,
  // Object for null.
  static MemberType Inferred(const Value& value);

  // Whether a member declared with this type may hold value (primitives exactly; strings, arrays and objects
  // also as Object; nulls anywhere but a primitive; class members also hold arrays, as the format allows).
  bool Accepts(const Value& value) const;

  friend bool operator==(const MemberType&, const MemberType&) = default;
};

// One named member of a class object.
struct Member {
  std::string name;
  Value value;
  MemberType type;
  friend bool operator==(const Member&, const Member&) = default;
};

// An instance of a named class: library name (empty for a system class), class name and members in order.
struct ClassObject {
  std::string libraryName;
  std::string className;
  std::vector<Member> members;

  /* LOOKUP */
  const Member* Find(std::string_view name) const;
  Member* Find(std::string_view name);
  // The member's value, or null when there is no such member.
  const Value* Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  /* TYPED GETTERS: the member's value when it exists and holds exactly that type, else the fallback */
  template <class T>
    requires kIsPrimitive<T>
  std::optional<T> GetPrimitive(std::string_view name) const {
    const Value* v = Get(name);
    const T* p = v ? v->As<T>() : nullptr;
    return p ? std::optional<T>(*p) : std::nullopt;
  }
  bool GetBool(std::string_view name, bool fallback = false) const;
  int32_t GetInt(std::string_view name, int32_t fallback = 0) const;
  int64_t GetLong(std::string_view name, int64_t fallback = 0) const;
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  double GetDouble(std::string_view name, double fallback = 0.0) const;
  // The string, or fallback when the member is missing, null or not a string.
  std::string GetString(std::string_view name, std::string_view fallback = {}) const;

  // The items of a primitive array of T, or nothing when missing, null or of another element type.
  template <class T>
    requires kIsPrimitive<T>
  std::optional<std::vector<T>> GetArray(std::string_view name) const {
    const Value* v = Get(name);
    const PrimitiveArray* array = v ? v->AsPrimitiveArray() : nullptr;
    return array ? array->As<T>() : std::nullopt;
  }
  // The items of an Int32 (Int64, Single, Double) array; empty when missing, null or of another type.
  std::vector<int32_t> GetIntArray(std::string_view name) const;
  std::vector<int64_t> GetLongArray(std::string_view name) const;
  std::vector<float> GetFloatArray(std::string_view name) const;
  std::vector<double> GetDoubleArray(std::string_view name) const;
  const StringArray* GetStringArray(std::string_view name) const;
  const ObjectArray* GetObjectArray(std::string_view name) const;
  std::shared_ptr<const ClassObject> GetObject(std::string_view name) const;

  /* SETTERS: replace the member of that name, or append it */
  // Sets the value, keeping the member's declared type when it accepts the value, else the value's own type.
  Member& Set(std::string_view name, Value value);
  Member& Set(std::string_view name, Value value, MemberType type);

  friend bool operator==(const ClassObject&, const ClassObject&) = default;
};

}  // namespace engine::nrbf
