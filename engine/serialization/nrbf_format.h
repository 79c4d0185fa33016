#pragma once
// Record and type codes of the binary serialization format, shared by the reader and the writer.

#include <cstddef>
#include <cstdint>

#include "engine/serialization/nrbf_value.h"

namespace engine::nrbf::format {

// The first byte of every record except untyped primitive values.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

// The shape of a general array record.
enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Whether code names a primitive type a value can have (1 to 16 except 4).
constexpr bool IsValueType(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// Bytes one value of type takes; 0 for the variable-size Char and Decimal.
constexpr size_t FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

// Largest tick count a DateTime may hold (the last instant of year 9999).
inline constexpr int64_t kMaxDateTimeTicks = 3155378975999999999;

}  // namespace engine::nrbf::format
