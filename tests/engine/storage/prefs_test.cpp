#include "engine/storage/prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "engine/storage/atomic_file.h"
#include "engine/time/clock.h"
#include "tests/support/engine_fixture.h"

using engine::AtomicFile;
using engine::Prefs;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "slopemerge-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    Prefs::ResetForTests(dir.string());
  }
  void TearDown() override {
    engine::Clock::Reset();
    fs::remove_all(dir);
  }
  std::string File() const { return Prefs::FilePath(); }
  std::vector<fs::path> Entries() const {
    std::vector<fs::path> out{fs::directory_iterator(dir), fs::directory_iterator()};
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir;
};

TEST_F(PrefsTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
  Prefs::SetInt("values.level", -42);
  Prefs::SetFloat("volume", 0.3f);
  Prefs::SetFloat("broken", NAN);
  const float floats[] = {0.1f, 0.7f, 1e-40f, 3.4028235e38f, -2.5f, 16777217.0f, -INFINITY};
  for (size_t i = 0; i < std::size(floats); ++i) Prefs::SetFloat("float" + std::to_string(i), floats[i]);
  Prefs::SetString("name", "Zoë \"quoted\"\ttab");
  Prefs::SetInt("deleted", 1);
  Prefs::Delete("deleted");
  ASSERT_TRUE(Prefs::Save()) << Prefs::LastSaveError();
  Prefs::SetInt("values.level", 99);  // never saved

  Prefs::Load();
  EXPECT_EQ(Prefs::LastLoadError(), "");
  EXPECT_EQ(Prefs::GetInt("values.level"), -42);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.3f);
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("broken")));
  for (size_t i = 0; i < std::size(floats); ++i) EXPECT_EQ(Prefs::GetFloat("float" + std::to_string(i)), floats[i]);
  EXPECT_EQ(Prefs::GetString("name"), "Zoë \"quoted\"\ttab");
  EXPECT_FALSE(Prefs::Has("deleted"));
}

TEST_F(PrefsTest, ReadsDefaultsForMissingKeysAndOtherTypes) {
  Prefs::SetString("key", "text");
  EXPECT_EQ(Prefs::GetInt("key", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("key", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("missing", "fallback"), "fallback");
  Prefs::SetInt("key", 3);  // a value of another type replaces it
  EXPECT_EQ(Prefs::GetInt("key"), 3);
  EXPECT_EQ(Prefs::GetString("key", "none"), "none");
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::Has("key"));
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideReportedAndDefaultsAreUsed) {
  const std::string good = R"({"ints": {"values.level": 12}, "strings": {"name": "x"}})";
  const std::string cases[] = {
      good.substr(0, good.size() / 2),                 // cut short
      "",                                              // empty
      "not json at all",                               //
      R"({"ints": {"values.level": "12"}})",           // wrong value type
      R"({"ints": {"values.level": 12.5}})",           //
      R"({"strings": {"name": 5}})",                   //
      R"({"ints": {"values.level": 4294967296}})",     // beyond 32 bits
      R"({"floats": {"volume": 1e39}})",               // beyond float range
      R"({"floats": {"volume": 1e99999}})",            // beyond any number type: the reader throws otherwise
      R"([1, 2, 3])",                                  // not an object
      R"({"ints": [12]})",                             //
      R"({"other": {}})",                              // unknown section
  };
  engine::Clock::SetOffsetSource([](int64_t) { return 0; });
  engine::Clock::SetFixed(20817LL * 86400 + 3600);
  for (const std::string& content : cases) {
    fs::remove_all(dir);
    fs::create_directory(dir);
    ASSERT_TRUE(AtomicFile::Write(File(), content));
    testing_support::LogCapture log;
    Prefs::Load();

    EXPECT_THAT(Prefs::LastLoadError(), HasSubstr("damaged")) << content;
    EXPECT_TRUE(log.Contains("prefs: ")) << content;
    EXPECT_EQ(Prefs::GetInt("values.level", -1), -1) << content;
    const std::string aside = File() + ".damaged-20261230-010000";
    EXPECT_EQ(AtomicFile::ReadAll(aside), content);
    EXPECT_FALSE(fs::exists(File()));

    Prefs::SetInt("values.level", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(AtomicFile::ReadAll(aside), content) << "the damaged file must never be overwritten";
  }
}

TEST_F(PrefsTest, ASecondDamagedFileInTheSameSecondGetsItsOwnName) {
  engine::Clock::SetFixed(0);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(AtomicFile::Write(File(), "{"));
    testing_support::LogCapture quiet;
    Prefs::Load();
  }
  EXPECT_EQ(Entries().size(), 2u);
  EXPECT_THAT(Prefs::LastLoadError(), HasSubstr("-2"));
}

TEST_F(PrefsTest, AStaleTemporaryFileFromAnInterruptedSaveChangesNothing) {
  Prefs::SetInt("values.level", 5);
  ASSERT_TRUE(Prefs::Save());
  ASSERT_TRUE(AtomicFile::Write(File() + ".tmp-99999-0", R"({"ints": {"values.level": 6)"));

  Prefs::Load();
  EXPECT_EQ(Prefs::LastLoadError(), "");
  EXPECT_EQ(Prefs::GetInt("values.level"), 5);
  Prefs::SetInt("values.level", 7);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Load();
  EXPECT_EQ(Prefs::GetInt("values.level"), 7);
}

TEST_F(PrefsTest, AFailedSaveLeavesThePreviousFileIntact) {
  Prefs::SetInt("values.level", 5);
  ASSERT_TRUE(Prefs::Save());
  const auto before = AtomicFile::ReadAll(File());

  // Let the disk "fill up": writes past a few bytes fail with EFBIG.
  Prefs::SetString("big", std::string(4096, 'x'));
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limited = old;
  limited.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &limited);
  testing_support::LogCapture log;
  const bool saved = Prefs::Save();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_THAT(Prefs::LastSaveError(), HasSubstr("cannot write"));
  EXPECT_TRUE(log.Contains("prefs: "));
  EXPECT_EQ(AtomicFile::ReadAll(File()), before);
  EXPECT_EQ(Entries().size(), 1u) << "the temporary file must be removed";
  Prefs::Load();
  EXPECT_EQ(Prefs::GetInt("values.level"), 5);
}

TEST_F(PrefsTest, SaveCreatesTheDataDirectory) {
  Prefs::ResetForTests((dir / "nested" / "deeper").string());
  EXPECT_EQ(Prefs::LastLoadError(), "");  // no file yet is a first start, not an error
  Prefs::SetInt("a", 1);
  ASSERT_TRUE(Prefs::Save()) << Prefs::LastSaveError();
  EXPECT_TRUE(fs::exists(dir / "nested" / "deeper" / "prefs.json"));
}

}  // namespace
