// Damaged and hostile streams: each is a clean error naming the offset and the fault, never a crash or a
// large allocation.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/serialization/nrbf.h"
#include "tests/engine/serialization/nrbf_test_bytes.h"

using namespace engine::nrbf;
using nrbf_test::Bytes;

namespace {

// Header, library 2 "D" and class 1 "D.C" with one member "m" of the given binary type and additional info.
Bytes OneMember(std::initializer_list<uint8_t> typeAndInfo) {
  Bytes b;
  b.Header().Library(2, "D").Class(1, "D.C", {"m"}).Raw(typeAndInfo).I32(2);
  return b;
}

// A chain of objects 1 -> 11 -> 12 -> ... each holding the next in an Object member.
Bytes Chain(int length) {
  Bytes b;
  b.Header().Library(2, "D");
  for (int i = 0; i < length; ++i) {
    b.Class(i == 0 ? 1 : 10 + i, "D.N", {"next"}).Raw({0x02}).I32(2);
    if (i + 1 < length)
      b.Ref(11 + i);
    else
      b.Null();
  }
  return b.End();
}

// A root whose Object member holds an inline class record, which holds another, depth times.
Bytes InlineChain(int depth) {
  Bytes b;
  b.Header().Library(2, "D");
  for (int i = 0; i < depth; ++i) b.Class(1 + i, "D.N", {"next"}).Raw({0x02}).I32(2);
  b.Null();
  return b.End();
}

ClassObject Sample() {
  auto item = std::make_shared<ClassObject>(ClassObject{"Demo", "Demo.Item", {}});
  item->Set("v", 1);
  ClassObject other{"Demo", "Demo.Item", {}};
  other.Set("v", 2);
  ClassObject o{"Demo", "Demo.Sample", {}};
  o.Set("name", "sample");
  o.Set("gold", 20000.0);
  o.Set("level", 3);
  o.Set("plantLvs", PrimitiveArray::Of<int32_t>({1, 0, 0, 2}));
  o.Set("money", Decimal{"1.5"});
  o.Set("letter", Char{u'\u20AC'});
  StringArray names;
  names.items = {"a", std::nullopt, std::nullopt, "b"};
  o.Set("names", names);
  ObjectArray things;
  things.items = {Value(1), Value("x"), Value(), Value(item)};
  o.Set("things", things);
  o.Set("item", item);
  o.Set("other", other);
  return o;
}

}  // namespace

TEST(NrbfRobustness, MalformedStreamsAreErrors) {
  ReadLimits unboundedArrays;
  unboundedArrays.maxArrayLength = std::numeric_limits<size_t>::max();
  ReadLimits shortStrings;
  shortStrings.maxStringLength = 4;
  ReadLimits shallow;
  shallow.maxNesting = 3;
  ReadLimits fewObjects;
  fewObjects.maxObjects = 2;

  const struct {
    const char* name;
    Bytes stream;
    const char* expected;
    ReadLimits limits;
  } cases[] = {
      {"no header", Bytes{}.U8(0x05).I32(1), "does not start with a serialization header", {}},
      {"version 2.0", Bytes{}.Header(1, 2).End(), "unsupported format version 2.0", {}},
      {"unknown record", Bytes{}.Header().U8(0x2A), "unexpected record type 0x2A", {}},
      {"null between objects", Bytes{}.Header().Null(), "unexpected record type 0x0A between objects", {}},
      {"unresolved reference", OneMember({0x01}).Ref(99).End(), "object id 99, which is not defined", {}},
      {"duplicate id", Bytes{}.Header().String(5, "a").String(5, "b").End(), "object id 5 is defined twice", {}},
      {"duplicate library", Bytes{}.Header().Library(2, "a").Library(2, "b"), "library id 2 is defined twice", {}},
      {"cycle", OneMember({0x02}).Ref(1).End(), "object id 1 contains itself", {}},
      {"string member holds an array", OneMember({0x01}).Ref(3).IntArray(3, {1}).End(),
       "member 'm' of D.C is declared String but holds an array of Int32", {}},
      {"int array member holds doubles",
       OneMember({0x07, 0x08}).Ref(3).U8(0x0F).I32(3).I32(1).U8(0x06).Raw({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}).End(),
       "declared an array of Int32 but holds an array of Double", {}},
      {"string member holds a typed Int32", OneMember({0x01}).U8(0x08).U8(0x08).I32(5).End(),
       "declared String but holds a value of type Int32", {}},
      {"array longer than the data", Bytes{}.Header().U8(0x0F).I32(3).I32(5).U8(0x08).I32(1).I32(2).End(),
       "an array of 5 Int32 values needs more than the 9 bytes left", {}},
      {"array shorter than its values", Bytes{}.Header().IntArray(3, {1}).I32(42).End(),
       "unexpected record type 0x2A", {}},
      {"huge array over the limit", Bytes{}.Header().U8(0x0F).I32(3).I32(0x7FFFFFFF).U8(0x08).End(),
       "array length 2147483647 exceeds the limit of 65536", {}},
      {"huge array in a small file", Bytes{}.Header().U8(0x0F).I32(3).I32(0x7FFFFFFF).U8(0x08).End(),
       "needs more than the 1 bytes left", unboundedArrays},
      {"huge array of nulls", Bytes{}.Header().U8(0x11).I32(3).I32(0x7FFFFFFF).U8(0x0E).I32(0x7FFFFFFF).End(),
       "would exceed the limit", unboundedArrays},
      {"negative array length", Bytes{}.Header().U8(0x0F).I32(3).I32(-1).U8(0x08).End(),
       "negative array length -1", {}},
      {"primitive type 4", OneMember({0x00, 0x04}).End(), "invalid primitive type code 4", {}},
      {"primitive type String", OneMember({0x00, 18}).End(), "invalid primitive type code 18", {}},
      {"member type 9", OneMember({0x09}).End(), "unknown member type code 9", {}},
      {"five-byte length out of range", Bytes{}.Header().U8(0x06).I32(3).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
       "the length of a string is out of range", {}},
      {"string over the limit", Bytes{}.Header().String(3, "hello").End(), "exceeds the limit of 4", shortStrings},
      {"string not UTF-8", Bytes{}.Header().U8(0x06).I32(3).Raw({0x02, 0xC3, 0x28}).End(),
       "a string is not valid UTF-8", {}},
      {"root missing", Bytes{}.Header(7).End(), "the root object id 7 is not defined", {}},
      {"root is a string", Bytes{}.Header(1).String(1, "x").End(), "is not a class object", {}},
      {"objects nested too deep", Chain(5), "objects nested deeper than the limit of 3", shallow},
      {"records nested too deep", InlineChain(5), "records nested deeper than the limit of 3", shallow},
      {"too many objects", Bytes{}.Header().String(3, "a").String(4, "b").String(5, "c"), "more than 2 objects",
       fewObjects},
      {"metadata missing", Bytes{}.Header().U8(0x01).I32(1).I32(9).End(),
       "metadata id 9 does not name an earlier class record", {}},
      {"library missing", Bytes{}.Header().Class(1, "D.C", {}).I32(5).End(), "library id 5 is not defined", {}},
      {"member count huge", Bytes{}.Header().Library(2, "D").U8(0x05).I32(1).Str("D.C").I32(0x7FFFFFFF),
       "member count 2147483647 is outside 0 to 1024", {}},
      {"null run too long",
       Bytes{}.Header().Library(2, "D").Class(1, "D.C", {"a", "b"}).Raw({0x01, 0x01}).I32(2).U8(0x0D).U8(3).End(),
       "a run of 3 nulls does not fit the 2 values left", {}},
      {"null run of zero",
       Bytes{}.Header().Library(2, "D").Class(1, "D.C", {"a"}).Raw({0x01}).I32(2).U8(0x0D).U8(0).End(),
       "a run of 0 nulls", {}},
      {"null run over a primitive",
       Bytes{}.Header().Library(2, "D").Class(1, "D.C", {"a", "b"}).Raw({0x01, 0x00, 0x08}).I32(2).U8(0x0D).U8(2),
       "a run of nulls covers a primitive member", {}},
      {"bad Decimal", OneMember({0x02}).U8(0x08).U8(0x05).Str("1e5").End(), "\"1e5\" is not a Decimal value", {}},
      {"DateTime kind 3", OneMember({0x00, 13}).Raw({0, 0, 0, 0, 0, 0, 0, 0xC0}).End(),
       "a DateTime value is out of range", {}},
      {"Char surrogate", OneMember({0x00, 0x03}).Raw({0xED, 0xA0, 0x80}).End(), "a Char value is not valid UTF-8", {}},
      {"two-dimensional array",
       Bytes{}.Header().U8(0x07).I32(3).U8(0x02).I32(2).I32(1).I32(1).U8(0x00).U8(0x08).End(),
       "unsupported array shape 2 of rank 2", {}},
  };

  for (const auto& c : cases) {
    const Result<ClassObject> read = Read(c.stream.Span(), c.limits);
    ASSERT_FALSE(read.Ok()) << c.name;
    const std::string& message = read.GetError().message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.name << ": " << message;
    EXPECT_EQ(message.rfind("byte " + std::to_string(read.GetError().offset) + ": ", 0), 0u) << c.name << ": " << message;
  }
}

TEST(NrbfRobustness, EveryTruncationIsAnError) {
  const Result<std::vector<uint8_t>> written = Write(Sample());
  ASSERT_TRUE(written.Ok());
  const std::vector<uint8_t>& bytes = written.Get();
  ASSERT_TRUE(Read(bytes).Ok());
  for (size_t length = 0; length < bytes.size(); ++length) {
    const Result<ClassObject> read = Read(std::span(bytes.data(), length));
    ASSERT_FALSE(read.Ok()) << "prefix of " << length << " bytes";
    EXPECT_LE(read.GetError().offset, length);
  }
}

TEST(NrbfRobustness, RandomBytesAreErrors) {
  std::mt19937 rng(20240611);
  for (int i = 0; i < 4000; ++i) {
    Bytes b;
    if (i % 2) b.Header();  // half of them get past the header
    const size_t length = rng() % 128;
    for (size_t k = 0; k < length; ++k) b.U8(static_cast<uint8_t>(rng()));
    EXPECT_FALSE(Read(b.Span()).Ok()) << "case " << i;
  }
}

TEST(NrbfRobustness, MutatedStreamsNeverCrash) {
  const Result<std::vector<uint8_t>> written = Write(Sample());
  ASSERT_TRUE(written.Ok());
  std::mt19937 rng(7);
  for (int i = 0; i < 4000; ++i) {
    std::vector<uint8_t> bytes = written.Get();
    for (int flips = 1 + static_cast<int>(rng() % 4); flips > 0; --flips)
      bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
    const Result<ClassObject> read = Read(bytes);
    if (read.Ok()) {
      EXPECT_TRUE(Write(read.Get()).Ok());  // whatever decodes can be written back
    }
  }
}
