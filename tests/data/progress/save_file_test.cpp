// The board record's save file: its bytes, round trips, damaged files and out-of-range values; the record's
// currency and level operations.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "engine/storage/atomic_file.h"
#include "engine/time/clock.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quarno::GameDataDao;
using Quarno::GameDataModel;

// A record with a distinct value in every stored field.
GameDataModel KnownRecord() {
  GameDataModel m;
  m.WorldName = "Default";
  m.gold = 12345.5;
  m.diamond = 77;
  m.level = 9;
  m.playerLevel = 6;
  m.exp = 41;
  m.selBall = 8;
  m.checkInDay = 3;
  m.accuCheckInDay = 4;
  m.nextCheckInTime = 1800000005;
  m.offlineAward = 650.25;
  m.nextFlyBuffShowTime = 75.5f;
  m.nextUpgradeAllShowTime = 1800000128.0f;
  m.mergedCountAcc = 13;
  m.mergedCount = 14;
  m.goldBuffUseCount = 15;
  m.boosterBuffUseCount = 16;
  m.boosterMoneyLv = 2;
  m.boosterSpeedLv = 1;
  m.discountLv = 3;
  m.mergedUiEnterCount = 21;
  m.nextMergedUiNotify = 1800000256.0f;
  m.bigBallTabCount = 23;
  m.nextBigBallTipNotify = 1800000384.0f;
  m.freeWheelCount = 1;
  m.nextWheelCountRecove = 1800028860;
  m.ticketCount = 3;
  m.nextTickCheckTime = 1800086460;
  m.hp = 1;
  m.nextDayTime = 1800086461;
  for (int i = 0; i < 12; ++i) m.plantLvs[static_cast<size_t>(i)] = i < 6 ? i + 1 : (i == 6 ? 100 : (i == 7 ? 101 : 0));
  for (int i = 0; i < 50; ++i) {
    m.goldBuyTimes[static_cast<size_t>(i)] = i % 7;
    m.diamondBuyTimes[static_cast<size_t>(i)] = i % 3;
  }
  m.savaTime = 1800000000;
  m.version = 1;
  return m;
}

// Reads the stream's bytes by the format's rules, independently of the engine's reader.
class ByteWalker {
 public:
  explicit ByteWalker(const std::vector<uint8_t>& bytes) : b_(bytes) {}
  uint8_t U8() {
    EXPECT_LT(pos_, b_.size());
    return pos_ < b_.size() ? b_[pos_++] : 0;
  }
  int32_t I32() { return Raw<int32_t>(); }
  float F32() { return Raw<float>(); }
  double F64() { return Raw<double>(); }
  // Length as 7-bit groups, low first, then that many UTF-8 bytes.
  std::string Text() {
    size_t length = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t byte = U8();
      length |= static_cast<size_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) break;
    }
    std::string s;
    for (size_t i = 0; i < length; ++i) s += static_cast<char>(U8());
    return s;
  }
  size_t pos() const { return pos_; }

 private:
  template <class T>
  T Raw() {
    T v{};
    EXPECT_LE(pos_ + sizeof(T), b_.size());
    if (pos_ + sizeof(T) <= b_.size()) std::memcpy(&v, &b_[pos_], sizeof(T));  // little-endian host
    pos_ += sizeof(T);
    return v;
  }
  const std::vector<uint8_t>& b_;
  size_t pos_ = 0;
};

const char* const kMemberNames[35] = {
    "WorldName", "gold", "diamond", "level", "playerLevel", "exp", "selBall", "checkInDay", "accuCheckInDay",
    "nextCheckInTime", "offlineAward", "nextFlyBuffShowTime", "nextUpgradeAllShowTime", "mergedCountAcc",
    "mergedCount", "goldBuffUseCount", "boosterBuffUseCount", "boosterMoneyLv", "boosterSpeedLv", "discountLv",
    "mergedUiEnterCount", "nextMergedUiNotify", "bigBallTabCount", "nextBigBallTipNotify", "freeWheelCount",
    "nextWheelCountRecove", "ticketCount", "nextTickCheckTime", "hp", "nextDayTime", "plantLvs", "goldBuyTimes",
    "diamondBuyTimes", "savaTime", "version"};

TEST(SaveFileBytes, KnownRecordFollowsTheFormatFieldByField) {
  const GameDataModel m = KnownRecord();
  const std::vector<uint8_t> bytes = m.Encode();
  ASSERT_FALSE(bytes.empty());
  ByteWalker w(bytes);

  // Header: record 0, root id 1, header id -1, version 1.0.
  EXPECT_EQ(w.U8(), 0);
  EXPECT_EQ(w.I32(), 1);
  EXPECT_EQ(w.I32(), -1);
  EXPECT_EQ(w.I32(), 1);
  EXPECT_EQ(w.I32(), 0);

  // The library record.
  EXPECT_EQ(w.U8(), 12);
  const int32_t libraryId = w.I32();
  EXPECT_EQ(w.Text(), "SlopeMerge");

  // The class record with member types, object id 1.
  EXPECT_EQ(w.U8(), 5);
  EXPECT_EQ(w.I32(), 1);
  EXPECT_EQ(w.Text(), "Quarno.GameDataModel");
  ASSERT_EQ(w.I32(), 35);
  for (const char* name : kMemberNames) EXPECT_EQ(w.Text(), name);
  // Binary types: String 1, Primitive 0, PrimitiveArray 7; then the primitive type of each primitive and array.
  std::vector<uint8_t> binaryTypes;
  for (int i = 0; i < 35; ++i) binaryTypes.push_back(w.U8());
  const auto isArray = [](const std::string& n) { return n == "plantLvs" || n == "goldBuyTimes" || n == "diamondBuyTimes"; };
  const auto isDouble = [](const std::string& n) { return n == "gold" || n == "offlineAward"; };
  const auto isSingle = [](const std::string& n) {
    return n == "nextFlyBuffShowTime" || n == "nextUpgradeAllShowTime" || n == "nextMergedUiNotify" ||
           n == "nextBigBallTipNotify";
  };
  for (int i = 0; i < 35; ++i) {
    const std::string n = kMemberNames[i];
    EXPECT_EQ(binaryTypes[static_cast<size_t>(i)], i == 0 ? 1 : isArray(n) ? 7 : 0) << n;
  }
  for (int i = 1; i < 35; ++i) {
    const std::string n = kMemberNames[i];
    EXPECT_EQ(w.U8(), isDouble(n) ? 6 : isSingle(n) ? 11 : 8) << n;  // Double 6, Single 11, Int32 8
  }
  EXPECT_EQ(w.I32(), libraryId);

  // Member values in order: the name as an inline string record, primitives little-endian, arrays by reference.
  EXPECT_EQ(w.U8(), 6);
  const int32_t stringId = w.I32();
  EXPECT_EQ(w.Text(), "Default");
  EXPECT_DOUBLE_EQ(w.F64(), 12345.5);
  const int32_t ints1[] = {77, 9, 6, 41, 8, 3, 4, 1800000005};
  for (int32_t v : ints1) EXPECT_EQ(w.I32(), v);
  EXPECT_DOUBLE_EQ(w.F64(), 650.25);
  EXPECT_FLOAT_EQ(w.F32(), 75.5f);
  EXPECT_FLOAT_EQ(w.F32(), 1800000128.0f);
  const int32_t ints2[] = {13, 14, 15, 16, 2, 1, 3, 21};
  for (int32_t v : ints2) EXPECT_EQ(w.I32(), v);
  EXPECT_FLOAT_EQ(w.F32(), 1800000256.0f);
  EXPECT_EQ(w.I32(), 23);
  EXPECT_FLOAT_EQ(w.F32(), 1800000384.0f);
  const int32_t ints3[] = {1, 1800028860, 3, 1800086460, 1, 1800086461};
  for (int32_t v : ints3) EXPECT_EQ(w.I32(), v);
  int32_t arrayRefs[3];
  for (int32_t& ref : arrayRefs) {
    EXPECT_EQ(w.U8(), 9);
    ref = w.I32();
  }
  EXPECT_EQ(w.I32(), 1800000000);
  EXPECT_EQ(w.I32(), 1);

  // The three arrays: single-primitive array records of Int32, in member order, under the referenced ids.
  const std::vector<int32_t> arrays[3] = {
      std::vector<int32_t>(m.plantLvs.begin(), m.plantLvs.end()),
      std::vector<int32_t>(m.goldBuyTimes.begin(), m.goldBuyTimes.end()),
      std::vector<int32_t>(m.diamondBuyTimes.begin(), m.diamondBuyTimes.end())};
  for (int a = 0; a < 3; ++a) {
    EXPECT_EQ(w.U8(), 15);
    EXPECT_EQ(w.I32(), arrayRefs[a]);
    ASSERT_EQ(w.I32(), static_cast<int32_t>(arrays[a].size()));
    EXPECT_EQ(w.U8(), 8);
    for (int32_t v : arrays[a]) EXPECT_EQ(w.I32(), v);
  }
  EXPECT_EQ(w.U8(), 11);  // message end
  EXPECT_EQ(w.pos(), bytes.size());

  // Object ids are unique within the stream.
  std::set<int32_t> ids = {1, libraryId, stringId, arrayRefs[0], arrayRefs[1], arrayRefs[2]};
  EXPECT_EQ(ids.size(), 6u);
}

TEST(SaveFileBytes, FullRecordRoundTrips) {
  const GameDataModel m = KnownRecord();
  GameDataModel back;
  const GameDataModel::Decoded d = GameDataModel::Decode(m.Encode(), back);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_TRUE(d.clamped.empty());
  EXPECT_EQ(back.Encode(), m.Encode());
  EXPECT_EQ(back.WorldName, "Default");
  EXPECT_EQ(back.plantLvs, m.plantLvs);
  EXPECT_EQ(back.goldBuyTimes, m.goldBuyTimes);
  EXPECT_EQ(back.diamondBuyTimes, m.diamondBuyTimes);
  EXPECT_EQ(back.nextDayTime, m.nextDayTime);
  // Fields that are not stored read 0 after a load; a new record has its construction values.
  EXPECT_EQ(back.maxExp, 0);
  EXPECT_EQ(back.boosterMoney, 0);
  EXPECT_EQ(back.boosterSpeed, 0);
  EXPECT_EQ(back.discount, 0);
  const GameDataModel fresh;
  EXPECT_EQ(fresh.maxExp, 10);
  EXPECT_EQ(fresh.boosterMoney, 1);
  EXPECT_EQ(fresh.boosterSpeed, 1);
  EXPECT_EQ(fresh.discount, 1);
}

class SaveFileTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Clock::SetFixedLocal(1800000000);
    ASSERT_TRUE(Quarno::GameConfig::GetInstance()->Init());
  }
  std::string SavePath() const { return dataDir.path + "/userData/default.dat"; }
  void WriteSave(const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(dataDir.path + "/userData");
    std::ofstream(SavePath(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
  }
  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::vector<std::string> DamagedFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dataDir.path + "/userData"))
      if (e.path().filename().string().rfind("default.dat.damaged-", 0) == 0) names.push_back(e.path().string());
    return names;
  }
  static void ExpectFirstRun(const GameDataModel& m) {
    EXPECT_EQ(m.WorldName, "Default");
    EXPECT_EQ(m.gold, 20000);
    EXPECT_EQ(m.ticketCount, 3);
    EXPECT_EQ(m.freeWheelCount, 1);
    EXPECT_EQ(m.level, 1);
    EXPECT_EQ(m.plantLvs[0], 1);
    for (size_t i = 1; i < 12; ++i) EXPECT_EQ(m.plantLvs[i], 0);
    EXPECT_EQ(m.nextCheckInTime, 1800000000 - 10);
    EXPECT_EQ(m.nextTickCheckTime, 1800000000 / 86400 * 86400 + 60 + 86400);
    EXPECT_GE(m.nextFlyBuffShowTime, 60);
    EXPECT_LE(m.nextFlyBuffShowTime, 120);
  }
};

TEST_F(SaveFileTest, PathSaveAndReload) {
  GameDataDao dao;
  dao.Load();
  EXPECT_EQ(dao.saveDir, dataDir.path + "/userData");
  EXPECT_EQ(dao.saveFileName, "/default.dat");
  EXPECT_EQ(dao.SavePath(), SavePath());
  ExpectFirstRun(dao.dataModel);
  EXPECT_TRUE(dao.loaded);
  EXPECT_EQ(dao.curBallItem, &Quarno::GameConfig::GetInstance()->ballList[0]);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));  // the first Save writes the file

  dao.dataModel.gold = 55;
  dao.SetLevel(4);
  engine::Clock::SetFixedLocal(1800000500);
  ASSERT_TRUE(dao.Save());
  EXPECT_EQ(dao.dataModel.savaTime, 1800000500);

  GameDataDao again;
  again.Load();
  EXPECT_EQ(again.dataModel.gold, 55);
  EXPECT_EQ(again.dataModel.level, 4);
  EXPECT_EQ(again.dataModel.savaTime, 1800000500);
  EXPECT_EQ(again.curBallItem, &Quarno::GameConfig::GetInstance()->ballList[3]);
  EXPECT_TRUE(again.LoadReport().empty());
  EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(SaveFileTest, EmptyWorldNameStartsOverSilently) {
  GameDataModel m = KnownRecord();
  m.WorldName = "";
  WriteSave(m.Encode());
  GameDataDao dao;
  dao.Load();
  ExpectFirstRun(dao.dataModel);
  EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(SaveFileTest, DamagedFilesGiveTheFirstRunRecordAndAreKeptAside) {
  const std::vector<uint8_t> good = KnownRecord().Encode();
  auto withArrayLength = [&](int32_t length) {
    // The stream ends with the plantLvs array record (type, id, length, element type, 12 values), the two
    // 50-value arrays and the message end; the length follows the record type and id.
    std::vector<uint8_t> b = good;
    const size_t start = b.size() - 1 - 2 * (10 + 50 * 4) - (10 + 12 * 4);
    EXPECT_EQ(b[start], 15);
    std::memcpy(&b[start + 5], &length, 4);
    return b;
  };
  std::vector<uint8_t> randomBytes(400);
  std::mt19937 rng(7);
  for (auto& byte : randomBytes) byte = static_cast<uint8_t>(rng());
  std::vector<uint8_t> wrongClass = good;
  const std::string cls = "Quarno.GameDataModel";
  auto at = std::search(wrongClass.begin(), wrongClass.end(), cls.begin(), cls.end());
  *(at + 7) = 'X';  // "Quarno.XameDataModel"

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"too few places", withArrayLength(11)},
      {"too many places", withArrayLength(13)},
      {"huge declared length", withArrayLength(0x7FFFFFF0)},
      {"random bytes", randomBytes},
      {"empty file", {}},
      {"another class", wrongClass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dataDir.path + "/userData");
    WriteSave(c.bytes);
    testing_support::LogCapture log;
    GameDataDao dao;
    dao.Load();
    ExpectFirstRun(dao.dataModel);
    EXPECT_TRUE(dao.loaded);
    const auto aside = DamagedFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::AtomicFile::ReadAll(aside[0]), std::string(c.bytes.begin(), c.bytes.end()));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(log.Contains("is damaged")) << dao.LoadReport();
    EXPECT_NE(dao.LoadReport().find(aside[0]), std::string::npos);
    // Saving afterwards writes a new file and leaves the kept one alone.
    ASSERT_TRUE(dao.Save());
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(DamagedFiles(), aside);
  }
}

TEST_F(SaveFileTest, OutOfRangeValuesLoadClamped) {
  struct Case {
    const char* field;
    int GameDataModel::*member;
    int stored;
    int loaded;
  };
  const Case cases[] = {
      {"level", &GameDataModel::level, 0, 1},          {"level", &GameDataModel::level, 57, 50},
      {"selBall", &GameDataModel::selBall, -1, 0},     {"selBall", &GameDataModel::selBall, 50, 49},
      {"playerLevel", &GameDataModel::playerLevel, -3, 1},
      {"playerLevel", &GameDataModel::playerLevel, 51, 50},
      {"boosterMoneyLv", &GameDataModel::boosterMoneyLv, 9, 8},
      {"discountLv", &GameDataModel::discountLv, -1, 0},
      {"checkInDay", &GameDataModel::checkInDay, 12, 7},
      {"exp", &GameDataModel::exp, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + std::to_string(c.stored));
    GameDataModel m = KnownRecord();
    m.*c.member = c.stored;
    WriteSave(m.Encode());
    testing_support::LogCapture log;
    GameDataDao dao;
    dao.Load();
    EXPECT_EQ(dao.dataModel.*c.member, c.loaded);
    EXPECT_EQ(dao.dataModel.gold, 12345.5);  // the rest of the record is kept
    EXPECT_TRUE(log.Contains(c.field));
    EXPECT_TRUE(DamagedFiles().empty());
  }
  GameDataModel m = KnownRecord();
  m.goldBuyTimes[4] = -2;
  m.gold = std::numeric_limits<double>::quiet_NaN();
  m.nextFlyBuffShowTime = std::numeric_limits<float>::infinity();
  m.diamond = 12000;  // large diamond counts are left to AddDiamond's cap
  WriteSave(m.Encode());
  GameDataDao dao;
  dao.Load();
  EXPECT_EQ(dao.dataModel.goldBuyTimes[4], 0);
  EXPECT_EQ(dao.dataModel.gold, 0);
  EXPECT_EQ(dao.dataModel.nextFlyBuffShowTime, 0);
  EXPECT_EQ(dao.dataModel.diamond, 12000);
  dao.AddDiamond(0);
  EXPECT_EQ(dao.dataModel.diamond, 9999);
}

TEST_F(SaveFileTest, UnreadableFileIsNeverOverwritten) {
  // A directory in the save file's place: unreadable whatever rights the tests run with.
  std::filesystem::create_directories(SavePath());
  WriteFile(SavePath() + "/keep", "player data");
  testing_support::LogCapture log;
  GameDataDao dao;
  dao.Load();
  ExpectFirstRun(dao.dataModel);
  EXPECT_FALSE(dao.Save());
  EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
  EXPECT_EQ(engine::AtomicFile::ReadAll(SavePath() + "/keep"), "player data");
  EXPECT_TRUE(DamagedFiles().empty()) << "an unreadable file is not taken for a damaged one";
  EXPECT_TRUE(log.Contains("could not be read")) << ::testing::PrintToString(log.lines);
}

TEST_F(SaveFileTest, AnImageTheGameCouldNotLoadIsNeverWritten) {
  const std::vector<uint8_t> good = KnownRecord().Encode();
  WriteSave(good);
  GameDataDao dao;
  dao.Load();
  ASSERT_EQ(dao.dataModel.gold, 12345.5);
  // Longer than the reader accepts: written as it is, the next start would find a damaged file and start over.
  dao.dataModel.WorldName = std::string(5000, 'w');
  testing_support::LogCapture log;
  EXPECT_FALSE(dao.Save());
  EXPECT_TRUE(engine::AtomicFile::ReadAll(SavePath()) == std::string(good.begin(), good.end())) << "the good save stays";
  EXPECT_TRUE(log.Contains("not saved")) << ::testing::PrintToString(log.lines);
  dao.dataModel.WorldName = "Default";
  EXPECT_TRUE(dao.Save()) << "a later sound image is written";
}

TEST_F(SaveFileTest, CurrencyAndLevelOperations) {
  GameDataDao dao;
  dao.Load();
  std::vector<std::string> events;
  GameDataDao::OnGoldChange.Subscribe([&] { events.push_back("gold"); });
  GameDataDao::OnDiamondChange.Subscribe([&] { events.push_back("diamond"); });
  GameDataDao::OnExpChange.Subscribe([&] { events.push_back("exp"); });

  dao.dataModel.diamond = 9990;
  dao.AddDiamond(20);
  EXPECT_EQ(dao.dataModel.diamond, 9999);
  dao.dataModel.diamond = 3;
  dao.SpendDiamond(5);
  EXPECT_EQ(dao.dataModel.diamond, -2);
  EXPECT_EQ(events, (std::vector<std::string>{"diamond", "diamond"}));
  // Counts past the 32-bit range stop at its ends instead of wrapping.
  dao.dataModel.diamond = INT32_MIN + 10;
  dao.SpendDiamond(100);
  EXPECT_EQ(dao.dataModel.diamond, INT32_MIN);
  dao.AddDiamond(INT32_MIN);
  EXPECT_EQ(dao.dataModel.diamond, INT32_MIN);
  events.clear();
  dao.AddGold(500);
  dao.SpendGold(20500);
  EXPECT_EQ(dao.dataModel.gold, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"gold", "gold"}));
  events.clear();
  dao.NotifyAll();
  EXPECT_EQ(events, (std::vector<std::string>{"exp", "gold", "diamond"}));

  const std::pair<int, int> levels[] = {{57, 50}, {1, 1}, {12, 12}, {0, 1}};
  for (const auto& [asked, level] : levels) {
    dao.SetLevel(asked);
    EXPECT_EQ(dao.dataModel.level, level) << asked;
    EXPECT_EQ(dao.dataModel.selBall, level - 1) << asked;
  }
  GameDataDao::OnGoldChange.Clear();
  GameDataDao::OnDiamondChange.Clear();
  GameDataDao::OnExpChange.Clear();
}

TEST_F(SaveFileTest, TimeFieldsInSinglePrecision) {
  GameDataDao dao;
  dao.Load();
  // Present-day clock values stored as floats are rounded to a multiple of 128 seconds.
  EXPECT_EQ(static_cast<int64_t>(dao.dataModel.nextUpgradeAllShowTime) % 128, 0);
  EXPECT_NEAR(dao.dataModel.nextUpgradeAllShowTime, 1800000120.0, 64);
}

}  // namespace
