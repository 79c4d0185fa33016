#include "framework/times.h"

#include <cstdint>

#include "engine/time/clock.h"
#include "framework/storage.h"

namespace Quarno {

namespace {

// Times are 32-bit; wider intermediate values wrap back into that range.
int Narrow(int64_t value) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

bool ElapsedSince(std::string_view index, int64_t seconds) {
  return static_cast<int64_t>(Times::Now()) - Storage::GetInt(index, 0) > seconds;
}

}  // namespace

int Times::Now() { return Narrow(engine::Clock::LocalNow()); }

int Times::DayFirstSecond() { return Narrow(static_cast<int64_t>(Now()) / 86400 * 86400 + 60); }

int Times::NowDay() { return Now() / 86400; }

int Times::DayInMonth() { return engine::Clock::LocalDate().day; }

int Times::Seconds(int count) { return count; }
int Times::Minutes(int count) { return Narrow(static_cast<int64_t>(count) * 60); }
int Times::Hours(int count) { return Narrow(static_cast<int64_t>(count) * 3600); }
int Times::Days(int count) { return Narrow(static_cast<int64_t>(count) * 86400); }

bool Times::SecondsElapsedSince(std::string_view index, int count) { return ElapsedSince(index, count); }
bool Times::MinutesElapsedSince(std::string_view index, int count) {
  return ElapsedSince(index, static_cast<int64_t>(count) * 60);
}
bool Times::HoursElapsedSince(std::string_view index, int count) {
  return ElapsedSince(index, static_cast<int64_t>(count) * 3600);
}
bool Times::DaysElapsedSince(std::string_view index, int count) {
  return ElapsedSince(index, static_cast<int64_t>(count) * 86400);
}

int Times::HoursLeft(int value) { return Narrow((static_cast<int64_t>(value) - Now()) / 3600); }
int Times::MinutesLeft(int value) { return Narrow((static_cast<int64_t>(value) - Now()) % 3600 / 60); }
int Times::SecondsLeft(int value) { return Narrow((static_cast<int64_t>(value) - Now()) % 3600 % 60); }

std::string Times::Decorate(int value) { return value > 9 ? std::to_string(value) : "0" + std::to_string(value); }

}  // namespace Quarno
