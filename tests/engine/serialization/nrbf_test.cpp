// Writing and reading binary-serialized class objects: exact layout, round trips and the stream orders
// a standard writer may produce.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/serialization/nrbf.h"
#include "tests/engine/serialization/nrbf_test_bytes.h"

using namespace engine::nrbf;
using nrbf_test::Bytes;

namespace {

std::vector<uint8_t> WriteOrDie(const ClassObject& object) {
  Result<std::vector<uint8_t>> bytes = Write(object);
  EXPECT_TRUE(bytes.Ok()) << (bytes.Ok() ? "" : bytes.GetError().message);
  return bytes.Ok() ? bytes.Get() : std::vector<uint8_t>{};
}

ClassObject ReadOrDie(std::span<const uint8_t> bytes) {
  Result<ClassObject> object = Read(bytes);
  EXPECT_TRUE(object.Ok()) << (object.Ok() ? "" : object.GetError().message);
  return object.Ok() ? std::move(object).Get() : ClassObject{};
}

// A small record with a string, primitives, a null string and an int array.
ClassObject SmallRecord() {
  ClassObject o{"Demo", "Demo.Score", {}};
  o.Set("name", "Ab");
  o.Set("points", 7);
  o.Set("best", 1.5);
  o.Set("alive", true);
  o.Set("tag", nullptr, MemberType::String());
  o.Set("marks", PrimitiveArray::Of<int32_t>({1, -2}));
  o.Set("rate", 0.25f);
  return o;
}

}  // namespace

TEST(Nrbf, WritesTheStandardLayoutOfASmallRecord) {
  const std::vector<uint8_t> expected = Bytes{}
      // SerializationHeaderRecord: type 0, root id 1, header id -1, major 1, minor 0.
      .Raw({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})
      // BinaryLibrary: type 12, library id 2, name "Demo" (length-prefixed).
      .Raw({0x0C, 0x02, 0x00, 0x00, 0x00, 0x04, 'D', 'e', 'm', 'o'})
      // ClassWithMembersAndTypes: type 5, object id 1, class name, member count 7, member names...
      .Raw({0x05, 0x01, 0x00, 0x00, 0x00})
      .Raw({0x0A, 'D', 'e', 'm', 'o', '.', 'S', 'c', 'o', 'r', 'e'})
      .Raw({0x07, 0x00, 0x00, 0x00})
      .Raw({0x04, 'n', 'a', 'm', 'e', 0x06, 'p', 'o', 'i', 'n', 't', 's', 0x04, 'b', 'e', 's', 't'})
      .Raw({0x05, 'a', 'l', 'i', 'v', 'e', 0x03, 't', 'a', 'g', 0x05, 'm', 'a', 'r', 'k', 's', 0x04, 'r', 'a', 't', 'e'})
      // ...binary type per member: String, Primitive x3, String, PrimitiveArray, Primitive...
      .Raw({0x01, 0x00, 0x00, 0x00, 0x01, 0x07, 0x00})
      // ...additional infos in member order: Int32, Double, Boolean, Int32 (array items), Single...
      .Raw({0x08, 0x06, 0x01, 0x08, 0x0B})
      // ...and the library id 2.
      .Raw({0x02, 0x00, 0x00, 0x00})
      // name: BinaryObjectString, type 6, its own id 3, "Ab".
      .Raw({0x06, 0x03, 0x00, 0x00, 0x00, 0x02, 'A', 'b'})
      // points: Int32 7, untyped.
      .Raw({0x07, 0x00, 0x00, 0x00})
      // best: Double 1.5 (0x3FF8000000000000) little-endian.
      .Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F})
      // alive: Boolean true.
      .Raw({0x01})
      // tag: ObjectNull, type 10.
      .Raw({0x0A})
      // marks: MemberReference, type 9, to id 4.
      .Raw({0x09, 0x04, 0x00, 0x00, 0x00})
      // rate: Single 0.25 (0x3E800000).
      .Raw({0x00, 0x00, 0x80, 0x3E})
      // ArraySinglePrimitive after the class record: type 15, id 4, length 2, Int32, then 1 and -2.
      .Raw({0x0F, 0x04, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x08})
      .Raw({0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF})
      // MessageEnd, type 11.
      .Raw({0x0B})
      .data;

  EXPECT_EQ(WriteOrDie(SmallRecord()), expected);

  const ClassObject read = ReadOrDie(expected);
  EXPECT_EQ(read.libraryName, "Demo");
  EXPECT_EQ(read.className, "Demo.Score");
  EXPECT_EQ(read.GetString("name"), "Ab");
  EXPECT_EQ(read.GetInt("points"), 7);
  EXPECT_EQ(read.GetDouble("best"), 1.5);
  EXPECT_TRUE(read.GetBool("alive"));
  EXPECT_TRUE(read.Get("tag")->IsNull());
  EXPECT_EQ(read.GetString("tag", "fallback"), "fallback");
  EXPECT_EQ(read.GetIntArray("marks"), (std::vector<int32_t>{1, -2}));
  EXPECT_EQ(read.GetFloat("rate"), 0.25f);
  // Typed getters fall back on a missing member or a member of another type.
  EXPECT_EQ(read.GetInt("missing", -1), -1);
  EXPECT_EQ(read.GetInt("best", -1), -1);
  EXPECT_TRUE(read.GetIntArray("name").empty());
  EXPECT_EQ(read, SmallRecord());
}

TEST(Nrbf, EncodesStringLengthsInSevenBitGroups) {
  const struct {
    size_t length;
    std::vector<uint8_t> prefix;
  } cases[] = {
      {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {200, {0xC8, 0x01}}, {16384, {0x80, 0x80, 0x01}},
  };
  for (const auto& c : cases) {
    ClassObject o{"Demo", "Demo.Text", {}};
    o.Set("text", std::string(c.length, 'x'));
    const std::vector<uint8_t> bytes = WriteOrDie(o);
    // The string record is the first with id 3: 06 03 00 00 00, then the length prefix.
    const uint8_t record[] = {0x06, 0x03, 0x00, 0x00, 0x00};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(record), std::end(record));
    ASSERT_NE(at, bytes.end());
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), at + 5)) << "length " << c.length;
    EXPECT_EQ(ReadOrDie(bytes).GetString("text").size(), c.length);
  }
}

TEST(Nrbf, RoundTripsEveryMemberType) {
  auto child = std::make_shared<ClassObject>(ClassObject{"Other", "Demo.Child", {}});
  child->Set("level", 3);
  child->Set("label", "first");
  ClassObject second{"Other", "Demo.Child", {}};
  second.Set("level", 4);
  second.Set("label", nullptr, MemberType::String());
  ClassObject system{"", "System.Version", {}};
  system.Set("_Major", 1);

  ClassObject o{"Demo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", "Demo.Everything", {}};
  o.Set("flag", true);
  o.Set("byte", uint8_t{200});
  o.Set("sbyte", int8_t{-5});
  o.Set("letter", Char{u'\u00E9'});
  o.Set("euro", Char{u'\u20AC'});
  o.Set("money", Decimal{"-12.50"});
  o.Set("ratio", 0.1);
  o.Set("short", int16_t{-300});
  o.Set("count", 123456);
  o.Set("big", int64_t{-1} << 40);
  o.Set("single", 2.5f);
  o.Set("span", TimeSpan{36000000000});
  o.Set("when", DateTime::FromTicks(637000000000000000, 1));
  o.Set("u16", uint16_t{65000});
  o.Set("u32", uint32_t{4000000000u});
  o.Set("u64", std::numeric_limits<uint64_t>::max());
  o.Set("name", "Gr\u00FC\u00DFe \u6C34");
  o.Set("nothing", nullptr, MemberType::String());
  o.Set("long", std::string(20000, 'x'));
  o.Set("ints", PrimitiveArray::Of<int32_t>({0, -1, std::numeric_limits<int32_t>::max()}));
  o.Set("bytes", PrimitiveArray::Of<uint8_t>({0, 255}));
  o.Set("doubles", PrimitiveArray::Of<double>({-0.5, 1e300}));
  o.Set("decimals", PrimitiveArray::Of<Decimal>({Decimal{"0.001"}, Decimal{"-7"}}));
  o.Set("chars", PrimitiveArray::Of<Char>({Char{u'a'}, Char{u'\u00E9'}, Char{u'\u20AC'}}));
  o.Set("noInts", PrimitiveArray::Of<int32_t>({}));
  o.Set("nullInts", nullptr, MemberType::ArrayOf(PrimitiveType::Int32));
  StringArray strings;
  strings.items = {"a", std::nullopt, std::nullopt, std::nullopt, "b"};
  strings.items.resize(strings.items.size() + 300);  // a run of 300 nulls
  strings.items.push_back("");
  o.Set("strings", strings);
  ObjectArray objects;
  objects.items = {Value(5), Value("s"), Value(), Value(PrimitiveArray::Of<int64_t>({9})), Value(child), Value()};
  o.Set("objects", objects);
  o.Set("child", child);
  o.Set("sameChild", child);
  o.Set("otherChild", second);
  o.Set("system", system);
  o.Set("boxed", 3.0, MemberType::Object());

  const std::vector<uint8_t> bytes = WriteOrDie(o);
  const ClassObject read = ReadOrDie(bytes);
  EXPECT_EQ(read, o);
  // One object referenced twice stays one object; writing again gives the same bytes.
  EXPECT_EQ(read.GetObject("child").get(), read.GetObject("sameChild").get());
  EXPECT_EQ(read.GetObjectArray("objects")->items[4].AsObject(), read.GetObject("child").get());
  EXPECT_EQ(WriteOrDie(read), bytes);
  // The second Demo.Child reuses the first one's metadata, so its class name is written once.
  const std::string name = "Demo.Child";
  const std::string text(bytes.begin(), bytes.end());
  size_t names = 0;
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) ++names;
  // Three times in the root's member types (child, sameChild, otherChild), once in the first child's record.
  EXPECT_EQ(names, 4u);
}

TEST(Nrbf, ResolvesObjectsDefinedBeforeOrAfterTheirUse) {
  const Bytes stream = Bytes{}
      .Header(1)
      .Library(2, "Demo")
      .String(7, "early")  // defined before the record that uses it
      .Class(1, "Demo.Late", {"late", "early", "nums"})
      .Raw({0x01, 0x01, 0x07, 0x08})  // String, String, PrimitiveArray of Int32
      .I32(2)
      .Ref(5)
      .Ref(7)
      .Ref(6)
      .IntArray(6, {1, 2, 3})  // defined after the class record
      .String(5, "late")
      .End();

  const ClassObject read = ReadOrDie(stream.Span());
  EXPECT_EQ(read.GetString("late"), "late");
  EXPECT_EQ(read.GetString("early"), "early");
  EXPECT_EQ(read.GetIntArray("nums"), (std::vector<int32_t>{1, 2, 3}));
}

TEST(Nrbf, ReadsClassWithIdAndInlineRecords) {
  const Bytes stream = Bytes{}
      .Header(1)
      .Library(2, "Demo")
      .Class(1, "Demo.Pair", {"a", "b", "c"})
      .Raw({0x04, 0x04, 0x02})  // Class, Class, Object
      .Str("Demo.Item").I32(2)
      .Str("Demo.Item").I32(2)
      .I32(2)
      .Ref(3)
      .Ref(4)
      // c: a library and a class record written inline as the member's value.
      .Library(3, "Other")
      .Class(8, "Other.Point", {"x"}).Raw({0x00, 0x08}).I32(3)
      .I32(5)
      // The first Demo.Item with full metadata.
      .Class(3, "Demo.Item", {"v", "label"}).Raw({0x00, 0x01, 0x08}).I32(2)
      .I32(10)
      .String(5, "first")
      // ClassWithId: object 4 reuses the metadata of object 3.
      .U8(0x01).I32(4).I32(3)
      .I32(20)
      .Ref(5)
      .End();

  const ClassObject read = ReadOrDie(stream.Span());
  const auto a = read.GetObject("a");
  const auto b = read.GetObject("b");
  const auto c = read.GetObject("c");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->className, "Demo.Item");
  EXPECT_EQ(b->className, "Demo.Item");
  EXPECT_EQ(b->libraryName, "Demo");
  EXPECT_EQ(a->GetInt("v"), 10);
  EXPECT_EQ(b->GetInt("v"), 20);
  EXPECT_EQ(b->GetString("label"), "first");
  EXPECT_EQ(c->libraryName, "Other");
  EXPECT_EQ(c->GetInt("x"), 5);
}

TEST(Nrbf, SetKeepsADeclaredTypeThatAcceptsTheValue) {
  ClassObject o{"Demo", "Demo.Any", {}};
  o.Set("thing", 1, MemberType::Object());
  o.Set("thing", "text");
  EXPECT_EQ(o.Find("thing")->type, MemberType::Object());
  o.Set("count", 1);
  o.Set("count", 2.0);  // Int32 cannot hold a Double: the member becomes Double
  EXPECT_EQ(o.Find("count")->type, MemberType::Of(PrimitiveType::Double));
  EXPECT_EQ(o.members.size(), 2u);
}

TEST(Nrbf, RefusesToWriteAPrimitiveArrayHoldingAnotherType) {
  ClassObject o{"Demo", "Demo.Bad", {}};
  PrimitiveArray mixed = PrimitiveArray::Of<int32_t>({1});
  mixed.items.push_back(2.0);
  o.Set("mixed", mixed);
  const Result<std::vector<uint8_t>> bytes = Write(o);
  ASSERT_FALSE(bytes.Ok());
  EXPECT_NE(bytes.GetError().message.find("Double at index 1"), std::string::npos) << bytes.GetError().message;
}
