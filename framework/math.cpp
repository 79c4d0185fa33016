#include "framework/math.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/time/random.h"

namespace Quarno {

namespace {

float F(double value) { return static_cast<float>(value); }

// Single-precision values of 180/pi and pi/180.
constexpr double kRad2Deg = 57.295780181884766;
constexpr double kDeg2Rad = 0.01745329238474369;

}  // namespace

int Math::Random(int min, int max) { return engine::Random::Range(min, max); }
float Math::Random(float min, float max) { return engine::Random::Range(min, max); }
float Math::Random(double min, double max) { return engine::Random::Range(F(min), F(max)); }

int Math::Random(std::span<const int> values) {
  if (values.empty()) throw std::out_of_range("Math::Random: no values to pick from");
  return values[static_cast<size_t>(Random(0, static_cast<int>(values.size()) - 1))];
}

bool Math::Probably(double probability) { return Random(0, 100) < probability; }

int Math::Abs(int num) { return num < 0 ? static_cast<int>(0u - static_cast<uint32_t>(num)) : num; }
float Math::Abs(float num) { return std::fabs(num); }
double Math::Abs(double num) { return Abs(F(num)); }

int Math::Min(int min, int max) { return min < max ? min : max; }
float Math::Min(float min, float max) { return min < max ? min : max; }
double Math::Min(double min, double max) { return Min(F(min), F(max)); }

int Math::Max(int min, int max) { return min > max ? min : max; }
float Math::Max(float min, float max) { return min > max ? min : max; }
double Math::Max(double min, double max) { return Max(F(min), F(max)); }

int Math::Range(int num, int min, int max) { return num < min ? min : num > max ? max : num; }
float Math::Range(float num, float min, float max) { return num < min ? min : num > max ? max : num; }
double Math::Range(double num, double min, double max) { return Range(F(num), F(min), F(max)); }

float Math::Cos(float value) { return std::cos(value); }
double Math::Cos(double value) { return Cos(F(value)); }
float Math::Sin(float value) { return std::sin(value); }
double Math::Sin(double value) { return Sin(F(value)); }
float Math::Atan2(float x, float y) { return std::atan2(x, y); }
double Math::Atan2(double x, double y) { return Atan2(F(x), F(y)); }
float Math::Pow(float value, float pow) { return std::pow(value, pow); }
double Math::Pow(double value, double pow) { return Pow(F(value), F(pow)); }

float Math::Lerp(float min, float max, float value) { return min + (max - min) * Range(value, 0.0f, 1.0f); }
double Math::Lerp(double min, double max, double value) { return Lerp(F(min), F(max), F(value)); }

float Math::Floor(float value) { return std::floor(value); }
double Math::Floor(double value) { return Floor(F(value)); }

// The default rounding mode rounds to nearest with ties to even.
float Math::Round(float value) { return std::nearbyint(value); }
double Math::Round(double value) { return Round(F(value)); }

double Math::Rad2Deg(double value) { return value * kRad2Deg; }
double Math::Deg2Rad(double value) { return value * kDeg2Rad; }

}  // namespace Quarno
