#pragma once
// Values of a binary-serialized object graph: primitives, strings, single-dimension arrays and class objects.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::nrbf {

/* PRIMITIVES */

// Primitive type codes as the stream stores them (4 is unused; Null and String only appear in metadata).
enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The type's name as the format calls it ("Int32"), or "invalid".
const char* PrimitiveTypeName(PrimitiveType type);

// One UTF-16 code unit; the stream holds it as UTF-8.
struct Char {
  char16_t value = 0;
  friend bool operator==(const Char&, const Char&) = default;
};

// A decimal number kept as its invariant text: optional '-', digits, optional '.' and digits ("-12.50").
struct Decimal {
  std::string text = "0";
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// A duration in ticks of 100 ns.
struct TimeSpan {
  int64_t ticks = 0;
  friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
};

// An instant: 62-bit ticks of 100 ns since 0001-01-01 in the low bits, the kind (0 unspecified, 1 UTC, 2 local)
// in the top two bits.
struct DateTime {
  uint64_t raw = 0;
  int64_t Ticks() const { return static_cast<int64_t>(raw & 0x3FFFFFFFFFFFFFFFull); }
  uint8_t Kind() const { return static_cast<uint8_t>(raw >> 62); }
  static DateTime FromTicks(int64_t ticks, uint8_t kind = 0) {
    return {(static_cast<uint64_t>(ticks) & 0x3FFFFFFFFFFFFFFFull) | (static_cast<uint64_t>(kind & 3) << 62)};
  }
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// One primitive value; which alternative it holds decides its stream type (float is Single, int8_t is SByte...).
using Primitive = std::variant<bool, uint8_t, Char, Decimal, double, int16_t, int32_t, int64_t, int8_t, float, TimeSpan,
                               DateTime, uint16_t, uint32_t, uint64_t>;

// True for the C++ types a Primitive can hold.
template <class T>
inline constexpr bool kIsPrimitive =
    std::is_same_v<T, bool> || std::is_same_v<T, uint8_t> || std::is_same_v<T, Char> || std::is_same_v<T, Decimal> ||
    std::is_same_v<T, double> || std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> ||
    std::is_same_v<T, int64_t> || std::is_same_v<T, int8_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, TimeSpan> || std::is_same_v<T, DateTime> || std::is_same_v<T, uint16_t> ||
    std::is_same_v<T, uint32_t> || std::is_same_v<T, uint64_t>;

// Stream types in the order of Primitive's alternatives.
inline constexpr PrimitiveType kPrimitiveTypes[] = {
    PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
    PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
    PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
    PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64};

// The stream type of a primitive value.
constexpr PrimitiveType TypeOf(const Primitive& value) { return kPrimitiveTypes[value.index()]; }

namespace detail {
template <class T, class... Ts>
constexpr size_t AlternativeIndex(const std::variant<Ts...>*) {
  size_t index = 0;
  static_cast<void>(((std::is_same_v<T, Ts> || (++index, false)) || ...));
  return index;
}
}  // namespace detail

// The stream type that holds C++ type T.
template <class T>
  requires kIsPrimitive<T>
constexpr PrimitiveType TypeFor() {
  return kPrimitiveTypes[detail::AlternativeIndex<T>(static_cast<const Primitive*>(nullptr))];
}

/* ARRAYS */

// A single-dimension array whose items all have one primitive type.
struct PrimitiveArray {
  PrimitiveType elementType = PrimitiveType::Int32;
  std::vector<Primitive> items;

  // An array of T holding values.
  template <class T>
    requires kIsPrimitive<T>
  static PrimitiveArray Of(const std::vector<T>& values) {
    PrimitiveArray array{TypeFor<T>(), {}};
    array.items.reserve(values.size());
    for (const T& v : values) array.items.emplace_back(v);
    return array;
  }

  // The items as T, or nothing when the element type is not T's.
  template <class T>
    requires kIsPrimitive<T>
  std::optional<std::vector<T>> As() const {
    if (elementType != TypeFor<T>()) return std::nullopt;
    std::vector<T> values;
    values.reserve(items.size());
    for (const Primitive& item : items) {
      const T* v = std::get_if<T>(&item);
      if (!v) return std::nullopt;
      values.push_back(*v);
    }
    return values;
  }

  friend bool operator==(const PrimitiveArray&, const PrimitiveArray&) = default;
};

// A single-dimension array of strings, each of which may be null.
struct StringArray {
  std::vector<std::optional<std::string>> items;
  friend bool operator==(const StringArray&, const StringArray&) = default;
};

class Value;

// A single-dimension array of values of any kind.
struct ObjectArray {
  std::vector<Value> items;
  friend bool operator==(const ObjectArray& a, const ObjectArray& b);
};

struct ClassObject;

/* VALUE */

// A class member or array item: null, a primitive, a string, an array or a class object.
// Class objects are shared, so one object referenced from two places stays one object.
class Value {
 public:
  using Storage = std::variant<std::monostate, Primitive, std::string, PrimitiveArray, StringArray, ObjectArray,
                               std::shared_ptr<const ClassObject>>;

  Value() = default;  // null
  Value(std::nullptr_t) {}
  template <class T>
    requires kIsPrimitive<T>
  Value(T value) : data(Primitive(std::move(value))) {}
  Value(Primitive value) : data(std::move(value)) {}
  Value(std::string value) : data(std::move(value)) {}
  Value(std::string_view value) : data(std::string(value)) {}
  Value(const char* value) : data(std::string(value)) {}
  Value(PrimitiveArray value) : data(std::move(value)) {}
  Value(StringArray value) : data(std::move(value)) {}
  Value(ObjectArray value) : data(std::move(value)) {}
  Value(std::shared_ptr<const ClassObject> value);  // a null pointer makes a null value
  Value(std::shared_ptr<ClassObject> value) : Value(std::shared_ptr<const ClassObject>(std::move(value))) {}
  Value(ClassObject value);

  bool IsNull() const { return std::holds_alternative<std::monostate>(data); }

  // The held primitive of type T (T a primitive type), or the held T (string, array kinds); null otherwise.
  template <class T>
  const T* As() const {
    if constexpr (kIsPrimitive<T>) {
      const Primitive* p = std::get_if<Primitive>(&data);
      return p ? std::get_if<T>(p) : nullptr;
    } else {
      return std::get_if<T>(&data);
    }
  }
  const Primitive* AsPrimitive() const { return std::get_if<Primitive>(&data); }
  const std::string* AsString() const { return std::get_if<std::string>(&data); }
  const PrimitiveArray* AsPrimitiveArray() const { return std::get_if<PrimitiveArray>(&data); }
  const StringArray* AsStringArray() const { return std::get_if<StringArray>(&data); }
  const ObjectArray* AsObjectArray() const { return std::get_if<ObjectArray>(&data); }
  const ClassObject* AsObject() const;
  std::shared_ptr<const ClassObject> ObjectPtr() const;

  // Deep comparison; class objects compare by content.
  friend bool operator==(const Value& a, const Value& b);

  Storage data;
};

}  // namespace engine::nrbf
