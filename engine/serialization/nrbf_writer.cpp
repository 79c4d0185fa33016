#include "engine/serialization/nrbf_writer.h"

#include <bit>
#include <deque>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/serialization/nrbf_format.h"

namespace engine::nrbf {
namespace {

using format::RecordType;

constexpr size_t kMaxCount = static_cast<size_t>(std::numeric_limits<int32_t>::max());

// Class metadata already written, which later objects of the same class refer to by id.
struct WrittenLayout {
  int32_t objectId = 0;
  const ClassObject* object = nullptr;  // the names come from here
  std::vector<MemberType> types;
};

// Encodes one object graph; ids are handed out in the order records are first written or referenced.
class Encoder {
 public:
  Result<std::vector<uint8_t>> Run(const ClassObject& root) {
    const int32_t rootId = nextId_++;
    objectIds_[&root] = rootId;
    U8(RecordType::SerializedStreamHeader);
    I32(rootId);
    I32(-1);  // header id
    I32(1);   // major version
    I32(0);   // minor version
    WriteClass(root, rootId);
    while (!queue_.empty() && !failed_) {
      Pending next = queue_.front();
      queue_.pop_front();
      if (next.object)
        WriteClass(*next.object, next.id);
      else
        WriteArray(*next.array, next.id);
    }
    U8(RecordType::MessageEnd);
    if (failed_) return error_;
    return std::move(out_);
  }

 private:
  // An object or array referenced but not yet written.
  struct Pending {
    int32_t id = 0;
    const ClassObject* object = nullptr;
    const Value* array = nullptr;
  };

  /* BYTES */

  void U8(uint8_t v) { out_.push_back(v); }
  void U8(RecordType type) { out_.push_back(static_cast<uint8_t>(type)); }
  void U16(uint16_t v) {
    for (int i = 0; i < 2; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }

  void Count(size_t n, const std::string& what) {
    if (n > kMaxCount) Fail(what + " has more than 2^31 - 1 items");
    I32(static_cast<int32_t>(n));
  }

  // A length-prefixed string: the UTF-8 byte count in 7-bit groups, low group first, then the bytes.
  void String(std::string_view text) {
    if (text.size() > kMaxCount) {
      Fail("a string is longer than 2^31 - 1 bytes");
      return;
    }
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
      U8(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    U8(static_cast<uint8_t>(length));
    out_.insert(out_.end(), text.begin(), text.end());
  }

  // A character as its UTF-8 bytes; a lone surrogate, which UTF-8 cannot hold, becomes U+FFFD.
  void Char(char16_t c) {
    uint32_t cp = (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
    if (cp < 0x80) {
      U8(static_cast<uint8_t>(cp));
    } else if (cp < 0x800) {
      U8(static_cast<uint8_t>(0xC0 | (cp >> 6)));
      U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    } else {
      U8(static_cast<uint8_t>(0xE0 | (cp >> 12)));
      U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    }
  }

  // A primitive without a record header, as class members and array items of primitive type are stored.
  void Primitive(const nrbf::Primitive& value) {
    std::visit(
        [this](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) U8(v ? 1 : 0);
          else if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t>) U8(static_cast<uint8_t>(v));
          else if constexpr (std::is_same_v<T, nrbf::Char>) Char(v.value);
          else if constexpr (std::is_same_v<T, Decimal>) String(v.text);
          else if constexpr (std::is_same_v<T, double>) U64(std::bit_cast<uint64_t>(v));
          else if constexpr (std::is_same_v<T, float>) U32(std::bit_cast<uint32_t>(v));
          else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t>) U16(static_cast<uint16_t>(v));
          else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>) U32(static_cast<uint32_t>(v));
          else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) U64(static_cast<uint64_t>(v));
          else if constexpr (std::is_same_v<T, TimeSpan>) U64(static_cast<uint64_t>(v.ticks));
          else if constexpr (std::is_same_v<T, DateTime>) U64(v.raw);
        },
        value);
  }

  void Fail(std::string message) {
    if (failed_) return;
    failed_ = true;
    error_ = Error{0, "cannot write: " + std::move(message)};
  }

  /* RECORDS */

  int32_t Library(const std::string& name) {
    auto [it, inserted] = libraries_.try_emplace(name, 0);
    if (inserted) {
      it->second = nextId_++;
      U8(RecordType::BinaryLibrary);
      I32(it->second);
      String(name);
    }
    return it->second;
  }

  void WriteClass(const ClassObject& object, int32_t id) {
    std::vector<MemberType> types;
    types.reserve(object.members.size());
    for (const Member& m : object.members)
      types.push_back(m.type.Accepts(m.value) ? m.type : MemberType::Inferred(m.value));

    const bool system = object.libraryName.empty();
    const int32_t libraryId = system ? 0 : Library(object.libraryName);
    for (const MemberType& t : types)
      if (t.kind == BinaryType::Class) Library(t.libraryName);

    std::vector<WrittenLayout>& candidates = layouts_[object.libraryName + '\n' + object.className];
    const WrittenLayout* reuse = nullptr;
    for (const WrittenLayout& layout : candidates)
      if (SameLayout(layout, object, types)) reuse = &layout;

    if (reuse) {
      U8(RecordType::ClassWithId);
      I32(id);
      I32(reuse->objectId);
    } else {
      U8(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      I32(id);
      String(object.className);
      Count(object.members.size(), "class " + object.className);
      for (const Member& m : object.members) String(m.name);
      for (const MemberType& t : types) U8(static_cast<uint8_t>(t.kind));
      for (const MemberType& t : types) {
        switch (t.kind) {
          case BinaryType::Primitive:
          case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
          case BinaryType::SystemClass: String(t.className); break;
          case BinaryType::Class:
            String(t.className);
            I32(libraries_.at(t.libraryName));
            break;
          default: break;
        }
      }
      if (!system) I32(libraryId);
      candidates.push_back(WrittenLayout{id, &object, types});
    }

    for (size_t i = 0; i < object.members.size(); ++i) WriteValue(object.members[i].value, types[i]);
  }

  static bool SameLayout(const WrittenLayout& layout, const ClassObject& object, const std::vector<MemberType>& types) {
    if (layout.types != types) return false;
    for (size_t i = 0; i < types.size(); ++i)
      if (layout.object->members[i].name != object.members[i].name) return false;
    return true;
  }

  // One member value or object array item, declared as type (which accepts it).
  void WriteValue(const Value& value, const MemberType& type) {
    if (type.kind == BinaryType::Primitive) {
      Primitive(*value.AsPrimitive());
    } else if (value.IsNull()) {
      U8(RecordType::ObjectNull);
    } else if (const nrbf::Primitive* p = value.AsPrimitive()) {
      U8(RecordType::MemberPrimitiveTyped);
      U8(static_cast<uint8_t>(TypeOf(*p)));
      Primitive(*p);
    } else if (const std::string* s = value.AsString()) {
      U8(RecordType::BinaryObjectString);
      I32(nextId_++);
      String(*s);
    } else {
      U8(RecordType::MemberReference);
      I32(Reference(value));
    }
  }

  // The id of a nested object or array, scheduling it to be written after the current record.
  int32_t Reference(const Value& value) {
    if (const ClassObject* object = value.AsObject()) {
      auto [it, inserted] = objectIds_.try_emplace(object, 0);
      if (inserted) {
        it->second = nextId_++;
        queue_.push_back(Pending{it->second, object, nullptr});
      }
      return it->second;
    }
    const int32_t id = nextId_++;
    queue_.push_back(Pending{id, nullptr, &value});
    return id;
  }

  // A run of count nulls among array items, in the shortest form.
  void Nulls(size_t count) {
    if (count == 1) {
      U8(RecordType::ObjectNull);
    } else if (count < 256) {
      U8(RecordType::ObjectNullMultiple256);
      U8(static_cast<uint8_t>(count));
    } else {
      U8(RecordType::ObjectNullMultiple);
      I32(static_cast<int32_t>(count));
    }
  }

  void WriteArray(const Value& value, int32_t id) {
    if (const PrimitiveArray* a = value.AsPrimitiveArray()) {
      const std::string what = std::string("an array of ") + PrimitiveTypeName(a->elementType);
      if (!format::IsValueType(static_cast<uint8_t>(a->elementType))) return Fail(what + " has no value type");
      for (size_t i = 0; i < a->items.size(); ++i)
        if (TypeOf(a->items[i]) != a->elementType)
          return Fail(what + " holds a " + PrimitiveTypeName(TypeOf(a->items[i])) + " at index " + std::to_string(i));
      U8(RecordType::ArraySinglePrimitive);
      I32(id);
      Count(a->items.size(), what);
      U8(static_cast<uint8_t>(a->elementType));
      for (const nrbf::Primitive& item : a->items) Primitive(item);
    } else if (const StringArray* a = value.AsStringArray()) {
      U8(RecordType::ArraySingleString);
      I32(id);
      Count(a->items.size(), "a string array");
      for (size_t i = 0; i < a->items.size();) {
        size_t nulls = 0;
        while (i + nulls < a->items.size() && !a->items[i + nulls]) ++nulls;
        if (nulls) {
          Nulls(nulls);
          i += nulls;
        } else {
          U8(RecordType::BinaryObjectString);
          I32(nextId_++);
          String(*a->items[i++]);
        }
      }
    } else if (const ObjectArray* a = value.AsObjectArray()) {
      U8(RecordType::ArraySingleObject);
      I32(id);
      Count(a->items.size(), "an object array");
      const MemberType any = MemberType::Object();
      for (size_t i = 0; i < a->items.size();) {
        size_t nulls = 0;
        while (i + nulls < a->items.size() && a->items[i + nulls].IsNull()) ++nulls;
        if (nulls) {
          Nulls(nulls);
          i += nulls;
        } else {
          WriteValue(a->items[i++], any);
        }
      }
    }
  }

  std::vector<uint8_t> out_;
  int32_t nextId_ = 1;
  std::unordered_map<std::string, int32_t> libraries_;
  std::unordered_map<const ClassObject*, int32_t> objectIds_;
  std::unordered_map<std::string, std::vector<WrittenLayout>> layouts_;
  std::deque<Pending> queue_;
  bool failed_ = false;
  Error error_;
};

}  // namespace

Result<std::vector<uint8_t>> Write(const ClassObject& root) {
  try {
    return Encoder().Run(root);
  } catch (const std::exception& e) {
    return Error{0, std::string("cannot write: ") + e.what()};
  }
}

}  // namespace engine::nrbf
