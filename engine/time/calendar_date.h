// A day of the proleptic Gregorian calendar, with conversions to and from days since 1970-01-01.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date: year, month 1..12, day 1..31.
struct CalendarDate {
  int year = 1970;
  int month = 1;
  int day = 1;

  // The date that lies `days` whole days after 1970-01-01 (negative: before it).
  static CalendarDate FromDays(int64_t days);
  // Whole days from 1970-01-01 to this date.
  int64_t ToDays() const;
  // "yyyy-MM-dd".
  std::string ToString() const;
  // Reads "yyyy-MM-dd"; nothing when the text is not exactly that form or names no real day.
  static std::optional<CalendarDate> Parse(std::string_view text);

  bool operator==(const CalendarDate&) const = default;
};

}  // namespace engine
