#include "engine/serialization/nrbf_value.h"

#include "engine/serialization/nrbf_class_object.h"

namespace engine::nrbf {

const char* PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
  }
  return "invalid";
}

bool operator==(const ObjectArray& a, const ObjectArray& b) { return a.items == b.items; }

Value::Value(std::shared_ptr<const ClassObject> value) {
  if (value) data = std::move(value);
}

Value::Value(ClassObject value) : data(std::make_shared<const ClassObject>(std::move(value))) {}

const ClassObject* Value::AsObject() const {
  const auto* p = std::get_if<std::shared_ptr<const ClassObject>>(&data);
  return p ? p->get() : nullptr;
}

std::shared_ptr<const ClassObject> Value::ObjectPtr() const {
  const auto* p = std::get_if<std::shared_ptr<const ClassObject>>(&data);
  return p ? *p : nullptr;
}

bool operator==(const Value& a, const Value& b) {
  if (a.data.index() != b.data.index()) return false;
  if (const auto* pa = std::get_if<std::shared_ptr<const ClassObject>>(&a.data)) {
    const auto& pb = std::get<std::shared_ptr<const ClassObject>>(b.data);
    return *pa == pb || **pa == *pb;
  }
  return a.data == b.data;
}

}  // namespace engine::nrbf
