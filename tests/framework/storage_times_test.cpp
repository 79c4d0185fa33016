#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/storage/prefs.h"
#include "engine/time/clock.h"
#include "framework/storage.h"
#include "framework/times.h"

using Quarno::Storage;
using Quarno::Times;
namespace fs = std::filesystem;

namespace {

constexpr int kDay = 86400;
constexpr int64_t kDec30 = 20817LL * kDay;  // 2026-12-30 00:00:00

// A fresh preference store in a temporary folder and a frozen clock two hours ahead of UTC.
class FrameworkClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "slopemerge-times-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    engine::Prefs::ResetForTests(dir.string());
    engine::Clock::SetOffsetSource([](int64_t) { return 7200; });
    SetLocal(kDec30 + 12 * 3600);
  }
  void TearDown() override {
    engine::Clock::Reset();
    fs::remove_all(dir);
  }
  static void SetLocal(int64_t localSeconds) { engine::Clock::SetFixedLocal(localSeconds); }
  fs::path dir;
};

TEST_F(FrameworkClockTest, StorageStoresBooleansAsOneAndZero) {
  Storage::IncreaseInt("count");
  EXPECT_EQ(Storage::GetInt("count"), 1);
  Storage::IncreaseInt("count", 5);
  Storage::DecreaseInt("count", 2);
  EXPECT_EQ(Storage::GetInt("count"), 4);
  Storage::DecreaseInt("fresh");
  EXPECT_EQ(Storage::GetInt("fresh"), -1);

  Storage::SetBool("flag", true);
  EXPECT_EQ(Storage::GetInt("flag"), 1);
  EXPECT_TRUE(Storage::GetBool("flag"));
  Storage::SetInt("flag", 2);
  EXPECT_FALSE(Storage::GetBool("flag"));
  EXPECT_FALSE(Storage::GetBool("missing"));
  EXPECT_EQ(Storage::GetString("missing", "d"), "d");

  ASSERT_TRUE(Storage::Save());
  Storage::Clear();
  EXPECT_EQ(Storage::GetInt("count", -7), -7);
  engine::Prefs::Load();  // a restart brings back what was saved
  EXPECT_EQ(Storage::GetInt("count"), 4);
}

TEST_F(FrameworkClockTest, NowIsLocalWallTimeAndDaysBeginAtLocalMidnight) {
  struct Case {
    int64_t local;
    int now, dayFirstSecond, nowDay, dayInMonth;
  };
  const Case cases[] = {
      {kDec30, static_cast<int>(kDec30), static_cast<int>(kDec30) + 60, 20817, 30},
      {kDec30 + 30, static_cast<int>(kDec30) + 30, static_cast<int>(kDec30) + 60, 20817, 30},  // 30 s ahead
      {kDec30 - 1, static_cast<int>(kDec30) - 1, static_cast<int>(kDec30) - kDay + 60, 20816, 29},
      {kDec30 + 2 * kDay + 5, static_cast<int>(kDec30) + 2 * kDay + 5, static_cast<int>(kDec30) + 2 * kDay + 60,
       20819, 1},
  };
  for (const Case& c : cases) {
    SetLocal(c.local);
    EXPECT_EQ(Times::Now(), c.now) << c.local;
    EXPECT_EQ(Times::DayFirstSecond(), c.dayFirstSecond) << c.local;
    EXPECT_EQ(Times::NowDay(), c.nowDay) << c.local;
    EXPECT_EQ(Times::DayInMonth(), c.dayInMonth) << c.local;
  }
  // The count runs ahead of UTC by the zone offset.
  EXPECT_EQ(Times::Now() - engine::Clock::UtcNow(), 7200);
}

TEST_F(FrameworkClockTest, UnitHelpersAndElapsedChecksAreStrict) {
  EXPECT_EQ(Times::Seconds(), 1);
  EXPECT_EQ(Times::Minutes(3), 180);
  EXPECT_EQ(Times::Hours(), 3600);
  EXPECT_EQ(Times::Hours(25), 90000);
  EXPECT_EQ(Times::Days(2), 172800);

  Storage::SetInt("stamp", Times::Now());
  engine::Clock::Shift(3600);
  EXPECT_FALSE(Times::HoursElapsedSince("stamp", 1));
  EXPECT_TRUE(Times::MinutesElapsedSince("stamp", 59));
  engine::Clock::Shift(1);
  EXPECT_TRUE(Times::HoursElapsedSince("stamp", 1));
  EXPECT_FALSE(Times::HoursElapsedSince("stamp", 2));
  EXPECT_FALSE(Times::DaysElapsedSince("stamp"));
  EXPECT_TRUE(Times::SecondsElapsedSince("stamp", 3600));
  EXPECT_TRUE(Times::HoursElapsedSince("missing", 1));
}

TEST_F(FrameworkClockTest, TimeLeftSplitsIntoHoursMinutesAndSeconds) {
  struct Case {
    int ahead, hours, minutes, seconds;
  };
  for (const Case c : {Case{3725, 1, 2, 5}, Case{90000, 25, 0, 0}, Case{-30, 0, 0, -30}, Case{-3725, -1, -2, -5},
                       Case{59, 0, 0, 59}}) {
    const int deadline = Times::Now() + c.ahead;
    EXPECT_EQ(Times::HoursLeft(deadline), c.hours) << c.ahead;
    EXPECT_EQ(Times::MinutesLeft(deadline), c.minutes) << c.ahead;
    EXPECT_EQ(Times::SecondsLeft(deadline), c.seconds) << c.ahead;
  }
}

TEST(TimesTest, DecoratePadsSingleDigits) {
  EXPECT_EQ(Times::Decorate(0), "00");
  EXPECT_EQ(Times::Decorate(9), "09");
  EXPECT_EQ(Times::Decorate(10), "10");
  EXPECT_EQ(Times::Decorate(123), "123");
}

}  // namespace
