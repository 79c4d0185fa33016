#include "engine/time/clock.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {

int64_t SystemOffset(int64_t utcSeconds) {
  static std::once_flag zoneRead;
  std::call_once(zoneRead, [] { tzset(); });
  const time_t t = static_cast<time_t>(utcSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

struct ClockState {
  std::mutex mutex;
  bool fixed = false;
  int64_t fixedUtc = 0;
  int64_t shift = 0;
  Clock::OffsetSource offset = SystemOffset;
};

ClockState& State() {
  static ClockState state;
  return state;
}

int64_t RealUtc() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Call with the lock held.
int64_t UtcLocked(const ClockState& s) { return (s.fixed ? s.fixedUtc : RealUtc()) + s.shift; }

// Reads unsigned decimal digits only.
bool ParseInteger(std::string_view text, int64_t& out) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Reads "HH:mm:ss" into seconds of the day.
bool ParseTimeOfDay(std::string_view text, int64_t& out) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  int64_t h = 0, m = 0, s = 0;
  if (!ParseInteger(text.substr(0, 2), h) || !ParseInteger(text.substr(3, 2), m) || !ParseInteger(text.substr(6, 2), s))
    return false;
  if (h > 23 || m > 59 || s > 59) return false;
  out = h * 3600 + m * 60 + s;
  return true;
}

}  // namespace

int64_t Clock::UtcNow() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return UtcLocked(s);
}

int64_t Clock::LocalNow() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  const int64_t utc = UtcLocked(s);
  return utc + s.offset(utc);
}

int64_t Clock::LocalOffset() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return s.offset(UtcLocked(s));
}

CalendarDate Clock::LocalDate() {
  const int64_t local = LocalNow();
  int64_t days = local / 86400;
  if (local % 86400 < 0) --days;
  return CalendarDate::FromDays(days);
}

bool Clock::IsFixed() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return s.fixed;
}

void Clock::SetFixed(int64_t utcSeconds) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = true;
  s.fixedUtc = utcSeconds;
  s.shift = 0;
}

void Clock::SetFixedLocal(int64_t localSeconds) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  // The offset depends on the instant; one refinement step settles it outside the hour a zone change repeats.
  int64_t utc = localSeconds - s.offset(localSeconds);
  utc = localSeconds - s.offset(utc);
  s.fixed = true;
  s.fixedUtc = utc;
  s.shift = 0;
}

void Clock::Shift(int64_t seconds) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.shift += seconds;
}

void Clock::SetOffsetSource(OffsetSource source) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.offset = source ? std::move(source) : OffsetSource(SystemOffset);
}

void Clock::Reset() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = false;
  s.fixedUtc = 0;
  s.shift = 0;
  s.offset = SystemOffset;
}

bool Clock::ParseOption(const std::string& value, std::string* error) { return ReadOption(value, true, error); }

bool Clock::CheckOption(const std::string& value, std::string* error) { return ReadOption(value, false, error); }

bool Clock::ReadOption(const std::string& value, bool apply, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = "--clock " + value + ": " + why;
    return false;
  };
  const std::string_view text(value);
  if (text.empty()) return fail("empty value");

  int64_t number = 0;
  if (text[0] == '+' || text[0] == '-') {
    if (!ParseInteger(text.substr(1), number)) return fail("a shift is a sign followed by whole seconds");
    if (apply) Shift(text[0] == '-' ? -number : number);
    return true;
  }
  if (ParseInteger(text, number)) {
    if (apply) SetFixed(number);
    return true;
  }
  const auto date = CalendarDate::Parse(text.substr(0, 10));
  if (!date) return fail("expected yyyy-MM-dd, yyyy-MM-ddTHH:mm:ss, epoch seconds or a +/- shift");
  int64_t timeOfDay = 0;
  if (text.size() > 10 && (text[10] != 'T' || !ParseTimeOfDay(text.substr(11), timeOfDay)))
    return fail("the time after the date must read THH:mm:ss");
  if (apply) SetFixedLocal(date->ToDays() * 86400 + timeOfDay);
  return true;
}

}  // namespace engine
