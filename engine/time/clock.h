// The wall clock and calendar the game reads: real time by default, fixed or shifted by tests and the --clock flag.
// Local time is UTC plus the local zone offset, counted in whole seconds since 1970-01-01 00:00:00.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/time/calendar_date.h"

namespace engine {

// Process-wide wall clock. Every read is thread-safe; setters are meant for start-up and tests.
class Clock {
 public:
  // Gives the local zone's offset from UTC, in seconds, at a UTC instant. Called with the clock's lock held,
  // so it must not call back into Clock.
  using OffsetSource = std::function<int64_t(int64_t utcSeconds)>;

  /* READING */
  // Whole seconds since 1970-01-01 00:00:00 UTC.
  static int64_t UtcNow();
  // UtcNow() plus the local zone offset: the local wall-clock reading as seconds since local 1970-01-01 00:00:00.
  static int64_t LocalNow();
  // The local zone offset from UTC at the current instant, in seconds.
  static int64_t LocalOffset();
  // Today's local calendar date.
  static CalendarDate LocalDate();
  // True while the clock is frozen by SetFixed or SetFixedLocal.
  static bool IsFixed();

  /* INJECTION */
  // Freezes the clock at a UTC instant; clears any shift.
  static void SetFixed(int64_t utcSeconds);
  // Freezes the clock so that LocalNow() reads `localSeconds` under the current offset source.
  static void SetFixedLocal(int64_t localSeconds);
  // Moves the clock by `seconds` (negative: back), fixed or running; shifts add up.
  static void Shift(int64_t seconds);
  // Replaces the local zone offset (the default reads the system's zone).
  static void SetOffsetSource(OffsetSource source);
  // Back to real time, no shift, the system's zone.
  static void Reset();

  // Applies a --clock flag value. Accepted forms:
  //   "2026-12-30T10:00:00"  a local date and time: the clock is frozen there
  //   "2026-12-30"           local midnight of that day: frozen there
  //   "1798624800"           seconds since 1970 UTC: frozen there
  //   "+3600", "-86400"      a shift in seconds from the current reading; the clock keeps running
  // Returns false (and leaves the clock as it was) for anything else, with the reason in `error`.
  static bool ParseOption(const std::string& value, std::string* error = nullptr);
  // Whether ParseOption would accept the value, without applying it.
  static bool CheckOption(const std::string& value, std::string* error = nullptr);

 private:
  static bool ReadOption(const std::string& value, bool apply, std::string* error);
};

}  // namespace engine
