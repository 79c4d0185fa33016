#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using engine::CalendarDate;
using engine::Clock;

namespace {

constexpr int64_t kDay = 86400;

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::Reset(); }
  void TearDown() override { Clock::Reset(); }
  static void UseOffset(int64_t seconds) {
    Clock::SetOffsetSource([seconds](int64_t) { return seconds; });
  }
};

TEST(CalendarDateTest, ConvertsKnownDaysBothWays) {
  struct Case {
    CalendarDate date;
    int64_t days;
  };
  const Case cases[] = {
      {{1970, 1, 1}, 0},       {{1969, 12, 31}, -1},    {{2000, 2, 29}, 11016}, {{2024, 3, 1}, 19783},
      {{2026, 12, 30}, 20817}, {{1900, 3, 1}, -25508}, {{2100, 2, 28}, 47540},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.date.ToDays(), c.days) << c.date.ToString();
    EXPECT_EQ(CalendarDate::FromDays(c.days), c.date) << c.days;
  }
  for (int64_t days = -800000; days <= 800000; days += 997)
    ASSERT_EQ(CalendarDate::FromDays(days).ToDays(), days);
}

TEST(CalendarDateTest, ParsesOnlyRealDaysInTheExactForm) {
  EXPECT_EQ(CalendarDate::Parse("2024-02-29"), (CalendarDate{2024, 2, 29}));
  EXPECT_EQ(CalendarDate::Parse("2026-01-05")->ToString(), "2026-01-05");
  for (const char* bad : {"2023-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-4-1", "2026/04/01",
                          "2026-04-01x", "", "abcd-ef-gh"})
    EXPECT_FALSE(CalendarDate::Parse(bad).has_value()) << bad;
}

TEST_F(ClockTest, FixedClockAddsTheZoneOffsetForLocalTime) {
  Clock::SetFixed(20817 * kDay + 23 * 3600 + 1800);  // 2026-12-30 23:30 UTC
  UseOffset(3600);
  EXPECT_EQ(Clock::UtcNow(), 20817 * kDay + 23 * 3600 + 1800);
  EXPECT_EQ(Clock::LocalNow(), 20818 * kDay + 1800);
  EXPECT_EQ(Clock::LocalDate(), (CalendarDate{2026, 12, 31}));
  UseOffset(-5 * 3600);
  EXPECT_EQ(Clock::LocalDate(), (CalendarDate{2026, 12, 30}));
  EXPECT_TRUE(Clock::IsFixed());
}

TEST_F(ClockTest, ShiftsAddUpOnFixedAndRunningClocks) {
  Clock::SetFixed(1000);
  Clock::Shift(60);
  Clock::Shift(-10);
  EXPECT_EQ(Clock::UtcNow(), 1050);
  Clock::SetFixed(1000);  // a new fixed point clears the shift
  EXPECT_EQ(Clock::UtcNow(), 1000);

  Clock::Reset();
  const int64_t real = Clock::UtcNow();
  Clock::Shift(kDay);
  EXPECT_NEAR(static_cast<double>(Clock::UtcNow() - real), static_cast<double>(kDay), 2.0);
  EXPECT_FALSE(Clock::IsFixed());
}

TEST_F(ClockTest, FixedLocalTimeReadsBackUnderTheOffset) {
  UseOffset(-7 * 3600);
  Clock::SetFixedLocal(20817 * kDay + 30);
  EXPECT_EQ(Clock::LocalNow(), 20817 * kDay + 30);
  EXPECT_EQ(Clock::UtcNow(), 20817 * kDay + 30 + 7 * 3600);
}

TEST_F(ClockTest, ParsesClockOptionValues) {
  UseOffset(3600);
  struct Case {
    const char* value;
    int64_t local;
  };
  const Case cases[] = {
      {"2026-12-30T10:00:00", 20817 * kDay + 36000},
      {"2026-12-30", 20817 * kDay},
      {"1798624800", 1798624800 + 3600},
  };
  for (const Case& c : cases) {
    Clock::Reset();
    UseOffset(3600);
    std::string error;
    ASSERT_TRUE(Clock::ParseOption(c.value, &error)) << c.value << ": " << error;
    EXPECT_EQ(Clock::LocalNow(), c.local) << c.value;
  }
  Clock::SetFixed(5000);
  EXPECT_TRUE(Clock::ParseOption("+3600"));
  EXPECT_TRUE(Clock::ParseOption("-86400"));
  EXPECT_EQ(Clock::UtcNow(), 5000 + 3600 - 86400);
}

TEST_F(ClockTest, RejectsMalformedClockOptionsAndKeepsTheClock) {
  Clock::SetFixed(5000);
  for (const char* bad : {"", "+", "-", "+-5", "--5", "+5s", "abc", "2026-13-01", "2023-02-29", "2026-12-30 10:00:00",
                          "2026-12-30T10:00", "2026-12-30T24:00:00", "2026-12-30T10:00:00Z", "12.5"}) {
    std::string error;
    EXPECT_FALSE(Clock::ParseOption(bad, &error)) << bad;
    EXPECT_NE(error.find("--clock"), std::string::npos) << bad;
    EXPECT_EQ(Clock::UtcNow(), 5000) << bad;
  }
}

TEST_F(ClockTest, ReadsWhileAnotherThreadShiftsIt) {
  Clock::SetFixed(0);
  std::thread writer([] {
    for (int i = 0; i < 1000; ++i) Clock::Shift(1);
  });
  int64_t last = 0;
  for (int i = 0; i < 1000; ++i) {
    const int64_t now = Clock::UtcNow();
    EXPECT_GE(now, last);
    last = now;
  }
  writer.join();
  EXPECT_EQ(Clock::UtcNow(), 1000);
}

}  // namespace
