// Short texts for amounts that grow without bound: leading digits, cut (never rounded) decimals and a suffix
// per power of one thousand (K, M, B, T, then aa..zz, Aa..Az, Ba..Bz, Ca..Ct up to 10^306); and grouped numbers.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/money_detail.h"

namespace Quarno {

// Static amount formatting. Groups of three digits are separated by a comma, decimals by a point.
class MoneyFormat {
 public:
  // Decimal exponent (a multiple of 3, 0 to 306) to its suffix.
  static const std::map<int, std::string>& Scales();
  static constexpr int lowestScale = 6;

  // Amounts below 100,000 as grouped whole numbers; larger ones as leading digits, two cut decimals and a suffix.
  // Negative amounts are formatted like their magnitude with a leading "-".
  static MoneyDetail GetNumberDetails(double money);
  // The same after reading `money` as a number (text that is not a number reads as 0).
  static MoneyDetail GetNumberDetails(std::string_view money);
  static MoneyDetail GetMoney(double unformatted) { return GetNumberDetails(unformatted); }
  // FormattedNumber followed by Scale: "123.45K".
  static std::string Default(double unformatted);
  // Like Default without the decimals: "123K".
  static std::string Cut(double unformatted);
  // Digits before the decimal point of a number's text; for scientific text ("1.5E+16") the exponent + 1.
  static int DigitCount(std::string_view sNum);
  // `num` with commas between groups of three digits: 1,234,567.
  static std::string GetNumTxt(int num);
  // `isInteger`: the number truncated toward zero, grouped; otherwise grouped with at most two decimals, rounded.
  static std::string GetNumTxt(float num, bool isInteger = true);
};

}  // namespace Quarno
