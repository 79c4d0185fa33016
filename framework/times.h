// The game's clock in whole seconds of device-local wall time, and the deadline arithmetic every timer uses.
// Every stored deadline or cooldown is a Now() value kept in the preference store.
#pragma once

#include <string>
#include <string_view>

namespace Quarno {

// Static clock helpers. Division truncates toward zero; a remainder takes the dividend's sign.
class Times {
 public:
  // Whole seconds from local 1970-01-01 00:00:00 to the local wall-clock time now (runs ahead of UTC by the
  // zone offset).
  static int Now();
  // One minute after the current local day began.
  static int DayFirstSecond();
  // Whole days from 1970-01-01 to now, local.
  static int NowDay();
  // Today's day of the month, 1..31, local.
  static int DayInMonth();

  static int Seconds(int count = 1);
  static int Minutes(int count = 1);
  static int Hours(int count = 1);
  static int Days(int count = 1);

  // True when Now() minus the time stored under `index` (missing: 0) is strictly more than `count` units.
  static bool SecondsElapsedSince(std::string_view index, int count = 1);
  static bool MinutesElapsedSince(std::string_view index, int count = 1);
  static bool HoursElapsedSince(std::string_view index, int count = 1);
  static bool DaysElapsedSince(std::string_view index, int count = 1);

  // The time left until the deadline `value`, split into hours (unbounded), minutes and seconds.
  static int HoursLeft(int value);
  static int MinutesLeft(int value);
  static int SecondsLeft(int value);

  // Two-digit text for 0..9 ("07"), the plain number above.
  static std::string Decorate(int value);
};

}  // namespace Quarno
