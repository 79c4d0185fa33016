// A formatted amount: the number, its digits and its unit suffix.
#pragma once

#include <string>

namespace Quarno {

// The parts of a short amount text such as "123.45" + "K".
class MoneyDetail {
 public:
  MoneyDetail() = default;
  MoneyDetail(double number, std::string formattednumber, std::string scale)
      : Number(number), FormattedNumber(std::move(formattednumber)), Scale(std::move(scale)) {}

  double Number = 0;
  std::string FormattedNumber;
  std::string Scale;
};

}  // namespace Quarno
