#pragma once
// Builds hand-written binary-serialized streams for tests, record by record.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace nrbf_test {

// Appends little-endian fields and records; every method returns *this so a stream reads as one chain.
struct Bytes {
  std::vector<uint8_t> data;

  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Bytes& Raw(std::initializer_list<uint8_t> bytes) {
    data.insert(data.end(), bytes);
    return *this;
  }
  Bytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // A length-prefixed string shorter than 128 bytes (one length byte).
  Bytes& Str(std::string_view s) {
    data.push_back(static_cast<uint8_t>(s.size()));
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  // Serialization header: root id, header id -1, version 1.0.
  Bytes& Header(int32_t rootId = 1, int32_t major = 1) { return U8(0x00).I32(rootId).I32(-1).I32(major).I32(0); }
  Bytes& Library(int32_t id, std::string_view name) { return U8(0x0C).I32(id).Str(name); }
  Bytes& String(int32_t id, std::string_view text) { return U8(0x06).I32(id).Str(text); }
  Bytes& Ref(int32_t id) { return U8(0x09).I32(id); }
  Bytes& Null() { return U8(0x0A); }
  Bytes& End() { return U8(0x0B); }
  // ClassWithMembersAndTypes header up to the member names; member types and library id follow by hand.
  Bytes& Class(int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
    U8(0x05).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
    for (std::string_view m : members) Str(m);
    return *this;
  }
  // ArraySinglePrimitive of Int32.
  Bytes& IntArray(int32_t id, std::initializer_list<int32_t> values) {
    U8(0x0F).I32(id).I32(static_cast<int32_t>(values.size())).U8(0x08);
    for (int32_t v : values) I32(v);
    return *this;
  }

  std::span<const uint8_t> Span() const { return data; }
};

}  // namespace nrbf_test
