#include "framework/money_format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/log.h"

namespace Quarno {

namespace {

// Commas between groups of three digits of a plain digit string.
std::string Group(std::string_view digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// A non-negative whole number (already rounded) as a grouped digit string.
std::string GroupWhole(double whole) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", whole);
  return Group(buffer);
}

// General form with at most 15 significant digits, for a finite non-negative value: plain digits when the
// decimal exponent is -5..14, otherwise a mantissa, "E", a sign and at least two exponent digits (1.5E+16).
std::string General15(double value) {
  if (value == 0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);  // d.ddddddddddddddde+XX
  const std::string_view text(buffer);
  const size_t e = text.find('e');
  std::string digits = std::string(text.substr(0, 1)) + std::string(text.substr(2, e - 2));
  const int exponent = std::atoi(buffer + e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (exponent >= 15 || exponent < -5) {
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + tail;
  }
  if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  const size_t whole = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

std::map<int, std::string> MakeScales() {
  std::map<int, std::string> scales = {{0, ""}, {3, "K"}, {6, "M"}, {9, "B"}, {12, "T"}};
  for (int k = 0; k < 26; ++k) scales[15 + 3 * k] = std::string(2, static_cast<char>('a' + k));
  for (int k = 0; k < 72; ++k)
    scales[93 + 3 * k] = std::string{static_cast<char>('A' + k / 26), static_cast<char>('a' + k % 26)};
  return scales;
}

}  // namespace

const std::map<int, std::string>& MoneyFormat::Scales() {
  static const std::map<int, std::string> scales = MakeScales();
  return scales;
}

MoneyDetail MoneyFormat::GetNumberDetails(double money) {
  if (std::isnan(money)) return {money, "NaN", ""};
  if (std::isinf(money)) return {money, money > 0 ? "Infinity" : "-Infinity", ""};
  if (money < 0) {
    MoneyDetail detail = GetNumberDetails(-money);
    if (detail.FormattedNumber != "0") detail.FormattedNumber = "-" + detail.FormattedNumber;
    detail.Number = money;
    return detail;
  }

  const std::string text = General15(money);
  const int a = DigitCount(text) - 1;
  if (a <= 4) return {money, GroupWhole(std::round(money)), ""};

  const auto scale = Scales().find(a - a % 3);
  MoneyDetail detail(money, "", scale == Scales().end() ? "" : scale->second);
  const size_t lead = static_cast<size_t>(a % 3) + 1;
  const size_t e = text.find('E');
  if (e == std::string::npos) {
    // At least six whole digits here, so the leading group and two more are all whole digits.
    const std::string decimals = text.substr(lead, 2);
    detail.FormattedNumber = text.substr(0, lead);
    if (lead == 1 || decimals != "00") detail.FormattedNumber += "." + decimals;
  } else {
    std::string digits = text.substr(0, 1) + (e > 1 ? text.substr(2, e - 2) : "");
    const size_t decimalCount = lead == 1 ? 2 : 1;
    if (digits.size() < lead + decimalCount) digits.resize(lead + decimalCount, '0');
    const std::string decimals = digits.substr(lead, decimalCount);
    detail.FormattedNumber = digits.substr(0, lead);
    if (decimals != std::string(decimalCount, '0')) detail.FormattedNumber += "." + decimals;
  }
  return detail;
}

MoneyDetail MoneyFormat::GetNumberDetails(std::string_view money) {
  std::string_view text = money;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    engine::Log::Warning("MoneyFormat: not a number: \"" + std::string(money) + "\"");
    value = 0;
  }
  return GetNumberDetails(value);
}

std::string MoneyFormat::Default(double unformatted) {
  const MoneyDetail detail = GetNumberDetails(unformatted);
  return detail.FormattedNumber + detail.Scale;
}

std::string MoneyFormat::Cut(double unformatted) {
  const MoneyDetail detail = GetNumberDetails(unformatted);
  return detail.FormattedNumber.substr(0, detail.FormattedNumber.find('.')) + detail.Scale;
}

int MoneyFormat::DigitCount(std::string_view sNum) {
  const size_t e = sNum.find_first_of("Ee");
  if (e != std::string_view::npos) {
    std::string_view exponent = sNum.substr(e + 1);
    if (exponent.starts_with('+')) exponent.remove_prefix(1);
    int value = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
    return value + 1;
  }
  const size_t point = sNum.find('.');
  return static_cast<int>(point == std::string_view::npos ? sNum.size() : point);
}

std::string MoneyFormat::GetNumTxt(int num) {
  const int64_t wide = num;
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  return (wide < 0 ? "-" : "") + Group(digits);
}

std::string MoneyFormat::GetNumTxt(float num, bool isInteger) {
  if (std::isnan(num)) return "0";
  if (isInteger) {
    const double whole = std::trunc(static_cast<double>(num));
    constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    return GetNumTxt(static_cast<int>(whole < kMin ? kMin : whole > kMax ? kMax : whole));
  }
  if (std::isinf(num)) return num > 0 ? "Infinity" : "-Infinity";
  const double hundredths = std::round(std::fabs(static_cast<double>(num)) * 100.0);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100.0);
  std::string text = buffer;
  const size_t point = text.find('.');
  std::string decimals = text.substr(point + 1);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  std::string out = Group(text.substr(0, point));
  if (!decimals.empty()) out += "." + decimals;
  return (num < 0 && hundredths > 0 ? "-" : "") + out;
}

}  // namespace Quarno
