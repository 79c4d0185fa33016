#include "engine/serialization/nrbf_reader.h"

#include <bit>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/serialization/nrbf_format.h"

namespace engine::nrbf {
namespace {

using format::RecordType;

// Thrown inside the decoder and turned into an Error at the API boundary.
struct Failure {
  size_t offset;
  std::string message;
};

[[noreturn]] void Fail(size_t offset, std::string message) { throw Failure{offset, std::move(message)}; }

std::string Hex(uint8_t byte) {
  static const char* digits = "0123456789ABCDEF";
  return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b0 = static_cast<uint8_t>(bytes[i]);
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    uint32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2;
      cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3;
      cp = b0 & 0x07;
    } else {
      return false;
    }
    if (bytes.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto b = static_cast<uint8_t>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += extra + 1;
  }
  return true;
}

// Decimal text as the format allows it: optional '-', digits, optionally '.' and digits.
bool IsDecimalText(std::string_view text) {
  size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  const size_t intStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == intStart) return false;
  if (i == text.size()) return true;
  if (text[i++] != '.') return false;
  const size_t fracStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i > fracStart && i == text.size();
}

std::string Describe(const MemberType& type) {
  switch (type.kind) {
    case BinaryType::Primitive: return PrimitiveTypeName(type.primitive);
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return "class " + type.className;
    case BinaryType::ObjectArray: return "an object array";
    case BinaryType::StringArray: return "a string array";
    case BinaryType::PrimitiveArray: return std::string("an array of ") + PrimitiveTypeName(type.primitive);
  }
  return "?";
}

std::string Describe(const Value& value) {
  if (value.IsNull()) return "null";
  if (const Primitive* p = value.AsPrimitive()) return std::string("a value of type ") + PrimitiveTypeName(TypeOf(*p));
  if (value.AsString()) return "a string";
  if (const PrimitiveArray* a = value.AsPrimitiveArray())
    return std::string("an array of ") + PrimitiveTypeName(a->elementType);
  if (value.AsStringArray()) return "a string array";
  if (value.AsObjectArray()) return "an object array";
  return "an object of class " + value.AsObject()->className;
}

// Little-endian reads from the input that fail cleanly at its end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  size_t Offset() const { return pos_; }
  size_t Remaining() const { return data_.size() - pos_; }

  void Need(size_t n, const char* what) const {
    if (Remaining() < n)
      Fail(pos_, "unexpected end of data in " + std::string(what) + " (needs " + std::to_string(n) + " bytes, " +
                     std::to_string(Remaining()) + " left)");
  }
  uint8_t U8(const char* what) {
    Need(1, what);
    return data_[pos_++];
  }
  uint64_t Unsigned(size_t bytes, const char* what) {
    Need(bytes, what);
    uint64_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += bytes;
    return v;
  }
  int32_t I32(const char* what) { return static_cast<int32_t>(static_cast<uint32_t>(Unsigned(4, what))); }
  std::string_view Bytes(size_t n, const char* what) {
    Need(n, what);
    std::string_view view(reinterpret_cast<const char*>(data_.data()) + pos_, n);
    pos_ += n;
    return view;
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

// A member value or array item as read: null, an inline primitive, or a reference to an object by id.
struct Item {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  int32_t id = 0;
  size_t offset = 0;  // where the value's record starts, for errors found while resolving
  Primitive primitive;
};

// The class metadata of a full class record, which later ClassWithId records may reuse.
struct Layout {
  std::string className;
  std::string libraryName;  // empty for a system class
  std::vector<std::string> names;
  std::vector<MemberType> types;
};

// An object record with an id, kept until the whole stream is read and references can be resolved.
struct RawObject {
  enum class Kind : uint8_t { Class, String, PrimitiveArray, StringArray, ObjectArray };
  enum class State : uint8_t { Idle, Resolving, Resolved };
  Kind kind = Kind::Class;
  State state = State::Idle;
  size_t offset = 0;
  std::shared_ptr<const Layout> layout;  // Class
  std::vector<Item> items;               // Class members, StringArray and ObjectArray items
  MemberType elementType;                // StringArray and ObjectArray items
  std::string text;                      // String
  PrimitiveArray primitives;             // PrimitiveArray
  std::shared_ptr<ClassObject> resolved; // Class, once resolved
};

class Decoder {
 public:
  Decoder(std::span<const uint8_t> data, const ReadLimits& limits) : in_(data), limits_(limits) {}

  size_t Offset() const { return in_.Offset(); }

  ClassObject Run() {
    if (in_.U8("the serialization header") != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      Fail(0, "the stream does not start with a serialization header");
    const int32_t rootId = in_.I32("the serialization header");
    in_.I32("the serialization header");  // header id, unused
    const int32_t major = in_.I32("the serialization header");
    const int32_t minor = in_.I32("the serialization header");
    if (major != 1 || minor != 0)
      Fail(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

    for (;;) {
      const size_t at = in_.Offset();
      const uint8_t code = in_.U8("a record type");
      if (code == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      if (code == static_cast<uint8_t>(RecordType::BinaryLibrary))
        ReadLibrary(at);
      else if (IsObjectRecord(code))
        ReadObject(code, at, 1);
      else
        Fail(at, "unexpected record type " + Hex(code) + " between objects");
    }

    auto root = objects_.find(rootId);
    if (root == objects_.end()) Fail(1, "the root object id " + std::to_string(rootId) + " is not defined");
    if (root->second.kind != RawObject::Kind::Class)
      Fail(root->second.offset, "the root object id " + std::to_string(rootId) + " is not a class object");
    std::shared_ptr<ClassObject> object = ResolveClass(root->second, rootId, 1, 1);
    return std::move(*object);
  }

 private:
  /* LIMITS */

  void Charge(size_t bytes, size_t at) {
    if (bytes > limits_.maxDecodedBytes - decodedBytes_)
      Fail(at, "the decoded data would exceed the limit of " + std::to_string(limits_.maxDecodedBytes) + " bytes");
    decodedBytes_ += bytes;
  }

  void CountRecord(size_t at) {
    if (++records_ > limits_.maxObjects)
      Fail(at, "more than " + std::to_string(limits_.maxObjects) + " objects and libraries");
  }

  RawObject& Define(int32_t id, RawObject::Kind kind, size_t at) {
    CountRecord(at);
    Charge(sizeof(RawObject), at);
    auto [it, inserted] = objects_.try_emplace(id);
    if (!inserted) Fail(at, "object id " + std::to_string(id) + " is defined twice");
    it->second.kind = kind;
    it->second.offset = at;
    return it->second;
  }

  /* FIELDS */

  // A length-prefixed UTF-8 string; the length takes 1 to 5 bytes of 7 bits each, low group first.
  std::string ReadString(const char* what) {
    const size_t at = in_.Offset();
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      const uint8_t b = in_.U8(what);
      if (i == 4 && (b & 0xF8)) Fail(at, std::string("the length of ") + what + " is out of range");
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (length > limits_.maxStringLength)
      Fail(at, std::string("the length ") + std::to_string(length) + " of " + what + " exceeds the limit of " +
                   std::to_string(limits_.maxStringLength));
    in_.Need(length, what);
    Charge(length, at);
    std::string_view bytes = in_.Bytes(length, what);
    if (!IsUtf8(bytes)) Fail(at, std::string(what) + " is not valid UTF-8");
    return std::string(bytes);
  }

  PrimitiveType ReadValueType(const char* what) {
    const size_t at = in_.Offset();
    const uint8_t code = in_.U8(what);
    if (!format::IsValueType(code)) Fail(at, "invalid primitive type code " + std::to_string(code) + " in " + what);
    return static_cast<PrimitiveType>(code);
  }

  int32_t ReadArrayLength(const char* what) {
    const size_t at = in_.Offset();
    const int32_t length = in_.I32(what);
    if (length < 0) Fail(at, "negative array length " + std::to_string(length));
    if (static_cast<size_t>(length) > limits_.maxArrayLength)
      Fail(at, "array length " + std::to_string(length) + " exceeds the limit of " +
                   std::to_string(limits_.maxArrayLength));
    return length;
  }

  char16_t ReadChar() {
    const size_t at = in_.Offset();
    const uint8_t b0 = in_.U8("a Char value");
    if (b0 < 0x80) return b0;
    size_t extra;
    uint32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2;
      cp = b0 & 0x0F;
    } else {
      Fail(at, "a Char value is not a UTF-8 character of up to three bytes");
    }
    for (size_t k = 0; k < extra; ++k) {
      const uint8_t b = in_.U8("a Char value");
      if ((b & 0xC0) != 0x80) Fail(at, "a Char value is not valid UTF-8");
      cp = (cp << 6) | (b & 0x3F);
    }
    if (extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) Fail(at, "a Char value is not valid UTF-8");
    return static_cast<char16_t>(cp);
  }

  // A primitive without record header, of a type the caller knows.
  Primitive ReadPrimitive(PrimitiveType type) {
    const size_t at = in_.Offset();
    switch (type) {
      case PrimitiveType::Boolean: return in_.U8("a Boolean value") != 0;
      case PrimitiveType::Byte: return in_.U8("a Byte value");
      case PrimitiveType::SByte: return static_cast<int8_t>(in_.U8("an SByte value"));
      case PrimitiveType::Char: return Char{ReadChar()};
      case PrimitiveType::Decimal: {
        std::string text = ReadString("a Decimal value");
        if (!IsDecimalText(text)) Fail(at, "\"" + text + "\" is not a Decimal value");
        return Decimal{std::move(text)};
      }
      case PrimitiveType::Double: return std::bit_cast<double>(in_.Unsigned(8, "a Double value"));
      case PrimitiveType::Single:
        return std::bit_cast<float>(static_cast<uint32_t>(in_.Unsigned(4, "a Single value")));
      case PrimitiveType::Int16: return static_cast<int16_t>(in_.Unsigned(2, "an Int16 value"));
      case PrimitiveType::UInt16: return static_cast<uint16_t>(in_.Unsigned(2, "a UInt16 value"));
      case PrimitiveType::Int32: return static_cast<int32_t>(in_.Unsigned(4, "an Int32 value"));
      case PrimitiveType::UInt32: return static_cast<uint32_t>(in_.Unsigned(4, "a UInt32 value"));
      case PrimitiveType::Int64: return static_cast<int64_t>(in_.Unsigned(8, "an Int64 value"));
      case PrimitiveType::UInt64: return in_.Unsigned(8, "a UInt64 value");
      case PrimitiveType::TimeSpan: return TimeSpan{static_cast<int64_t>(in_.Unsigned(8, "a TimeSpan value"))};
      case PrimitiveType::DateTime: {
        const DateTime value{in_.Unsigned(8, "a DateTime value")};
        if (value.Kind() > 2 || value.Ticks() > format::kMaxDateTimeTicks) Fail(at, "a DateTime value is out of range");
        return value;
      }
      default: break;
    }
    Fail(at, "invalid primitive type");
  }

  /* RECORDS */

  static bool IsObjectRecord(uint8_t code) {
    switch (static_cast<RecordType>(code)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  void ReadLibrary(size_t at) {
    CountRecord(at);
    const int32_t id = in_.I32("a library record");
    std::string name = ReadString("a library name");
    if (!libraries_.emplace(id, std::move(name)).second)
      Fail(at, "library id " + std::to_string(id) + " is defined twice");
  }

  const std::string& LibraryName(int32_t id, size_t at) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail(at, "library id " + std::to_string(id) + " is not defined before its use");
    return it->second;
  }

  // Reads the record whose type byte (at offset at) was code and returns the id of the object it defines.
  int32_t ReadObject(uint8_t code, size_t at, size_t depth) {
    if (depth > limits_.maxNesting)
      Fail(at, "records nested deeper than the limit of " + std::to_string(limits_.maxNesting));
    const auto type = static_cast<RecordType>(code);
    switch (type) {
      case RecordType::BinaryObjectString: {
        const int32_t id = in_.I32("a string record");
        std::string text = ReadString("a string");
        Define(id, RawObject::Kind::String, at).text = std::move(text);
        return id;
      }
      case RecordType::ArraySinglePrimitive: {
        const int32_t id = in_.I32("an array record");
        const int32_t length = ReadArrayLength("an array record");
        const PrimitiveType element = ReadValueType("an array record");
        ReadPrimitiveItems(Define(id, RawObject::Kind::PrimitiveArray, at), element, length, at);
        return id;
      }
      case RecordType::ArraySingleString:
      case RecordType::ArraySingleObject: {
        const int32_t id = in_.I32("an array record");
        const int32_t length = ReadArrayLength("an array record");
        const bool strings = type == RecordType::ArraySingleString;
        RawObject& array = Define(id, strings ? RawObject::Kind::StringArray : RawObject::Kind::ObjectArray, at);
        array.elementType = strings ? MemberType::String() : MemberType::Object();
        ReadItems(array, static_cast<size_t>(length), depth);
        return id;
      }
      case RecordType::BinaryArray: return ReadBinaryArray(at, depth);
      default: return ReadClass(type, at, depth);
    }
  }

  void ReadPrimitiveItems(RawObject& array, PrimitiveType element, int32_t length, size_t at) {
    const size_t count = static_cast<size_t>(length);
    const size_t minSize = format::FixedSize(element) ? format::FixedSize(element) : 1;
    if (count > in_.Remaining() / minSize)
      Fail(at, "an array of " + std::to_string(count) + " " + PrimitiveTypeName(element) + " values needs more than the " +
                   std::to_string(in_.Remaining()) + " bytes left");
    Charge(count * sizeof(Primitive), at);
    array.primitives.elementType = element;
    array.primitives.items.reserve(count);
    for (size_t i = 0; i < count; ++i) array.primitives.items.push_back(ReadPrimitive(element));
  }

  // The general array record; only single-dimension arrays with zero lower bound are supported.
  int32_t ReadBinaryArray(size_t at, size_t depth) {
    const int32_t id = in_.I32("an array record");
    const uint8_t shape = in_.U8("an array record");
    const int32_t rank = in_.I32("an array record");
    if ((shape != static_cast<uint8_t>(format::BinaryArrayType::Single) &&
         shape != static_cast<uint8_t>(format::BinaryArrayType::Jagged)) ||
        rank != 1)
      Fail(at, "unsupported array shape " + std::to_string(shape) + " of rank " + std::to_string(rank) +
                   " (only single-dimension arrays are read)");
    const int32_t length = ReadArrayLength("an array record");
    std::vector<MemberType> element = ReadMemberTypes(1);
    if (element[0].kind == BinaryType::Primitive) {
      ReadPrimitiveItems(Define(id, RawObject::Kind::PrimitiveArray, at), element[0].primitive, length, at);
      return id;
    }
    const bool strings = element[0].kind == BinaryType::String;
    RawObject& array = Define(id, strings ? RawObject::Kind::StringArray : RawObject::Kind::ObjectArray, at);
    array.elementType = std::move(element[0]);
    ReadItems(array, static_cast<size_t>(length), depth);
    return id;
  }

  // Member type codes for count members, then their additional type information in the same order.
  std::vector<MemberType> ReadMemberTypes(size_t count) {
    Charge(count * sizeof(MemberType), in_.Offset());
    std::vector<MemberType> types(count);
    for (MemberType& t : types) {
      const size_t at = in_.Offset();
      const uint8_t code = in_.U8("member types");
      if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray))
        Fail(at, "unknown member type code " + std::to_string(code));
      t.kind = static_cast<BinaryType>(code);
    }
    for (MemberType& t : types) {
      switch (t.kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: t.primitive = ReadValueType("member types"); break;
        case BinaryType::SystemClass: t.className = ReadString("a member's class name"); break;
        case BinaryType::Class: {
          t.className = ReadString("a member's class name");
          const size_t at = in_.Offset();
          t.libraryName = LibraryName(in_.I32("a member's library id"), at);
          break;
        }
        default: break;
      }
    }
    return types;
  }

  int32_t ReadClass(RecordType type, size_t at, size_t depth) {
    const int32_t id = in_.I32("a class record");
    std::shared_ptr<const Layout> layout;
    if (type == RecordType::ClassWithId) {
      const int32_t metadataId = in_.I32("a class record");
      auto it = layouts_.find(metadataId);
      if (it == layouts_.end())
        Fail(at, "metadata id " + std::to_string(metadataId) + " does not name an earlier class record");
      layout = it->second;
    } else {
      auto full = std::make_shared<Layout>();
      full->className = ReadString("a class name");
      const size_t countAt = in_.Offset();
      const int32_t count = in_.I32("a class record");
      if (count < 0 || static_cast<size_t>(count) > limits_.maxMembers)
        Fail(countAt, "member count " + std::to_string(count) + " is outside 0 to " + std::to_string(limits_.maxMembers));
      if (static_cast<size_t>(count) > in_.Remaining())
        Fail(countAt, "member count " + std::to_string(count) + " exceeds the bytes left");
      Charge(static_cast<size_t>(count) * sizeof(std::string), countAt);
      full->names.reserve(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; ++i) full->names.push_back(ReadString("a member name"));
      const bool typed =
          type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
      full->types = typed ? ReadMemberTypes(static_cast<size_t>(count))
                          : std::vector<MemberType>(static_cast<size_t>(count), MemberType::Object());
      if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
        const size_t libraryAt = in_.Offset();
        full->libraryName = LibraryName(in_.I32("a class record"), libraryAt);
      }
      layout = full;
    }
    RawObject& object = Define(id, RawObject::Kind::Class, at);
    if (type != RecordType::ClassWithId) layouts_[id] = layout;
    object.layout = layout;
    ReadItems(object, layout->types.size(), depth);
    return id;
  }

  const MemberType& SlotType(const RawObject& owner, size_t index) const {
    return owner.kind == RawObject::Kind::Class ? owner.layout->types[index] : owner.elementType;
  }

  // The values of count class members or array items; primitive slots hold bare values, the others records.
  void ReadItems(RawObject& owner, size_t count, size_t depth) {
    Charge(count * sizeof(Item), in_.Offset());
    std::vector<Item>& items = owner.items;
    items.reserve(count);
    while (items.size() < count) {
      const MemberType& type = SlotType(owner, items.size());
      const size_t at = in_.Offset();
      if (type.kind == BinaryType::Primitive) {
        items.push_back(Item{Item::Kind::Primitive, 0, at, ReadPrimitive(type.primitive)});
        continue;
      }
      const uint8_t code = in_.U8("a value record");
      switch (static_cast<RecordType>(code)) {
        case RecordType::ObjectNull: items.push_back(Item{Item::Kind::Null, 0, at, {}}); break;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          const int64_t nulls = code == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)
                                    ? in_.U8("a null run")
                                    : in_.I32("a null run");
          if (nulls < 1 || static_cast<uint64_t>(nulls) > count - items.size())
            Fail(at, "a run of " + std::to_string(nulls) + " nulls does not fit the " +
                         std::to_string(count - items.size()) + " values left");
          for (int64_t k = 0; k < nulls; ++k) {
            if (SlotType(owner, items.size()).kind == BinaryType::Primitive)
              Fail(at, "a run of nulls covers a primitive member");
            items.push_back(Item{Item::Kind::Null, 0, at, {}});
          }
          break;
        }
        case RecordType::MemberReference:
          items.push_back(Item{Item::Kind::Reference, in_.I32("a member reference"), at, {}});
          break;
        case RecordType::MemberPrimitiveTyped: {
          const PrimitiveType primitive = ReadValueType("a typed primitive");
          items.push_back(Item{Item::Kind::Primitive, 0, at, ReadPrimitive(primitive)});
          break;
        }
        case RecordType::BinaryLibrary: ReadLibrary(at); break;  // precedes the record it names
        default:
          if (!IsObjectRecord(code)) Fail(at, "unexpected record type " + Hex(code) + " where a value belongs");
          items.push_back(Item{Item::Kind::Reference, ReadObject(code, at, depth + 1), at, {}});
          break;
      }
    }
  }

  /* RESOLUTION */

  // Names a slot in errors: member of a class, or item of an array.
  struct Slot {
    std::string_view member;
    std::string_view className;
    int32_t arrayId = 0;
    std::string Describe() const {
      return member.empty() ? "item of array " + std::to_string(arrayId)
                            : "member '" + std::string(member) + "' of " + std::string(className);
    }
  };

  // The value of an item, checked against the type its slot declares.
  Value Resolve(const Item& item, const MemberType& slot, const Slot& where, size_t depth) {
    Value value;
    if (item.kind == Item::Kind::Primitive)
      value = Value(item.primitive);
    else if (item.kind == Item::Kind::Reference)
      value = ResolveReference(item.id, item.offset, depth);
    if (!slot.Accepts(value))
      Fail(item.offset, where.Describe() + " is declared " + Describe(slot) + " but holds " + Describe(value));
    return value;
  }

  Value ResolveReference(int32_t id, size_t at, size_t depth) {
    if (depth > limits_.maxNesting)
      Fail(at, "objects nested deeper than the limit of " + std::to_string(limits_.maxNesting));
    auto it = objects_.find(id);
    if (it == objects_.end()) Fail(at, "reference to object id " + std::to_string(id) + ", which is not defined");
    RawObject& object = it->second;
    switch (object.kind) {
      case RawObject::Kind::String: Charge(object.text.size() + sizeof(Value), at); return Value(object.text);
      case RawObject::Kind::PrimitiveArray:
        Charge(object.primitives.items.size() * sizeof(Primitive), at);
        return Value(object.primitives);
      case RawObject::Kind::Class: return Value(ResolveClass(object, id, at, depth));
      case RawObject::Kind::StringArray:
      case RawObject::Kind::ObjectArray: break;
    }
    if (object.state == RawObject::State::Resolving)
      Fail(at, "object id " + std::to_string(id) + " contains itself");
    object.state = RawObject::State::Resolving;
    Charge(object.items.size() * sizeof(Value), at);
    const Slot where{{}, {}, id};
    Value result;
    if (object.kind == RawObject::Kind::StringArray) {
      StringArray array;
      array.items.reserve(object.items.size());
      for (const Item& item : object.items) {
        Value v = Resolve(item, object.elementType, where, depth + 1);
        if (std::string* s = std::get_if<std::string>(&v.data))
          array.items.emplace_back(std::move(*s));
        else
          array.items.emplace_back(std::nullopt);
      }
      result = std::move(array);
    } else {
      ObjectArray array;
      array.items.reserve(object.items.size());
      for (const Item& item : object.items) array.items.push_back(Resolve(item, object.elementType, where, depth + 1));
      result = std::move(array);
    }
    object.state = RawObject::State::Idle;
    return result;
  }

  std::shared_ptr<ClassObject> ResolveClass(RawObject& raw, int32_t id, size_t at, size_t depth) {
    if (raw.state == RawObject::State::Resolved) return raw.resolved;
    if (raw.state == RawObject::State::Resolving) Fail(at, "object id " + std::to_string(id) + " contains itself");
    raw.state = RawObject::State::Resolving;
    const Layout& layout = *raw.layout;
    Charge(sizeof(ClassObject) + layout.names.size() * sizeof(Member), at);
    auto object = std::make_shared<ClassObject>();
    object->className = layout.className;
    object->libraryName = layout.libraryName;
    object->members.reserve(layout.names.size());
    for (size_t i = 0; i < layout.names.size(); ++i) {
      const Slot where{layout.names[i], layout.className, 0};
      Value value = Resolve(raw.items[i], layout.types[i], where, depth + 1);
      object->members.push_back(Member{layout.names[i], std::move(value), layout.types[i]});
    }
    raw.state = RawObject::State::Resolved;
    raw.resolved = object;
    return object;
  }

  ByteReader in_;
  const ReadLimits& limits_;
  size_t decodedBytes_ = 0;
  size_t records_ = 0;
  std::unordered_map<int32_t, std::string> libraries_;
  std::unordered_map<int32_t, RawObject> objects_;
  std::unordered_map<int32_t, std::shared_ptr<const Layout>> layouts_;
};

Error MakeError(size_t offset, const std::string& message) {
  return Error{offset, "byte " + std::to_string(offset) + ": " + message};
}

}  // namespace

Result<ClassObject> Read(std::span<const uint8_t> data, const ReadLimits& limits) {
  Decoder decoder(data, limits);
  try {
    return decoder.Run();
  } catch (const Failure& failure) {
    return MakeError(failure.offset, failure.message);
  } catch (const std::bad_alloc&) {
    return MakeError(decoder.Offset(), "out of memory");
  } catch (const std::exception& e) {
    return MakeError(decoder.Offset(), e.what());
  }
}

}  // namespace engine::nrbf
