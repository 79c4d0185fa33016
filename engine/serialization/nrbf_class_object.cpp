#include "engine/serialization/nrbf_class_object.h"

#include <utility>

#include "engine/serialization/nrbf_format.h"

namespace engine::nrbf {

MemberType MemberType::ClassNamed(std::string className, std::string libraryName) {
  MemberType type;
  type.kind = libraryName.empty() ? BinaryType::SystemClass : BinaryType::Class;
  type.className = std::move(className);
  type.libraryName = std::move(libraryName);
  return type;
}

MemberType MemberType::Inferred(const Value& value) {
  if (const Primitive* p = value.AsPrimitive()) return Of(TypeOf(*p));
  if (value.AsString()) return String();
  if (const PrimitiveArray* a = value.AsPrimitiveArray()) return ArrayOf(a->elementType);
  if (value.AsStringArray()) return Strings();
  if (value.AsObjectArray()) return Objects();
  if (const ClassObject* o = value.AsObject()) return ClassNamed(o->className, o->libraryName);
  return Object();
}

bool MemberType::Accepts(const Value& value) const {
  const bool isArray = value.AsPrimitiveArray() || value.AsStringArray() || value.AsObjectArray();
  switch (kind) {
    case BinaryType::Primitive: {
      const Primitive* p = value.AsPrimitive();
      return p && TypeOf(*p) == primitive;
    }
    case BinaryType::String: return value.IsNull() || value.AsString();
    case BinaryType::Object: return true;
    case BinaryType::SystemClass: return value.IsNull() || value.AsObject() || isArray;
    case BinaryType::Class: return !libraryName.empty() && (value.IsNull() || value.AsObject() || isArray);
    case BinaryType::ObjectArray: return value.IsNull() || value.AsObjectArray();
    case BinaryType::StringArray: return value.IsNull() || value.AsStringArray();
    case BinaryType::PrimitiveArray: {
      if (!format::IsValueType(static_cast<uint8_t>(primitive))) return false;
      const PrimitiveArray* a = value.AsPrimitiveArray();
      return value.IsNull() || (a && a->elementType == primitive);
    }
  }
  return false;
}

const Member* ClassObject::Find(std::string_view name) const {
  for (const Member& m : members)
    if (m.name == name) return &m;
  return nullptr;
}

Member* ClassObject::Find(std::string_view name) {
  for (Member& m : members)
    if (m.name == name) return &m;
  return nullptr;
}

const Value* ClassObject::Get(std::string_view name) const {
  const Member* m = Find(name);
  return m ? &m->value : nullptr;
}

bool ClassObject::GetBool(std::string_view name, bool fallback) const {
  return GetPrimitive<bool>(name).value_or(fallback);
}
int32_t ClassObject::GetInt(std::string_view name, int32_t fallback) const {
  return GetPrimitive<int32_t>(name).value_or(fallback);
}
int64_t ClassObject::GetLong(std::string_view name, int64_t fallback) const {
  return GetPrimitive<int64_t>(name).value_or(fallback);
}
float ClassObject::GetFloat(std::string_view name, float fallback) const {
  return GetPrimitive<float>(name).value_or(fallback);
}
double ClassObject::GetDouble(std::string_view name, double fallback) const {
  return GetPrimitive<double>(name).value_or(fallback);
}

std::string ClassObject::GetString(std::string_view name, std::string_view fallback) const {
  const Value* v = Get(name);
  const std::string* s = v ? v->AsString() : nullptr;
  return s ? *s : std::string(fallback);
}

std::vector<int32_t> ClassObject::GetIntArray(std::string_view name) const {
  return GetArray<int32_t>(name).value_or(std::vector<int32_t>{});
}
std::vector<int64_t> ClassObject::GetLongArray(std::string_view name) const {
  return GetArray<int64_t>(name).value_or(std::vector<int64_t>{});
}
std::vector<float> ClassObject::GetFloatArray(std::string_view name) const {
  return GetArray<float>(name).value_or(std::vector<float>{});
}
std::vector<double> ClassObject::GetDoubleArray(std::string_view name) const {
  return GetArray<double>(name).value_or(std::vector<double>{});
}

const StringArray* ClassObject::GetStringArray(std::string_view name) const {
  const Value* v = Get(name);
  return v ? v->AsStringArray() : nullptr;
}

const ObjectArray* ClassObject::GetObjectArray(std::string_view name) const {
  const Value* v = Get(name);
  return v ? v->AsObjectArray() : nullptr;
}

std::shared_ptr<const ClassObject> ClassObject::GetObject(std::string_view name) const {
  const Value* v = Get(name);
  return v ? v->ObjectPtr() : nullptr;
}

Member& ClassObject::Set(std::string_view name, Value value) {
  if (Member* m = Find(name)) {
    if (!m->type.Accepts(value)) m->type = MemberType::Inferred(value);
    m->value = std::move(value);
    return *m;
  }
  MemberType type = MemberType::Inferred(value);
  return members.emplace_back(Member{std::string(name), std::move(value), std::move(type)});
}

Member& ClassObject::Set(std::string_view name, Value value, MemberType type) {
  if (Member* m = Find(name)) {
    m->value = std::move(value);
    m->type = std::move(type);
    return *m;
  }
  return members.emplace_back(Member{std::string(name), std::move(value), std::move(type)});
}

}  // namespace engine::nrbf
