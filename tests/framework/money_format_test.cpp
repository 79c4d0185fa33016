#include "framework/money_format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/engine_fixture.h"

using Quarno::MoneyFormat;

namespace {

TEST(MoneyFormatTest, ShortFormsAcrossSuffixBoundaries) {
  struct Case {
    double amount;
    const char *shown, *cut;
  };
  const Case cases[] = {
      {0, "0", "0"},
      {99999.4, "99,999", "99,999"},
      {99999.6, "100,000", "100,000"},
      {12345, "12,345", "12,345"},
      {100000, "100K", "100K"},
      {123456, "123.45K", "123K"},
      {999999, "999.99K", "999K"},  // cut: rounding would give 1.00M
      {1000000, "1.00M", "1M"},
      {1234567, "1.23M", "1M"},
      {1999999, "1.99M", "1M"},
      {10000000, "10M", "10M"},
      {12345678, "12.34M", "12M"},
      {99999999, "99.99M", "99M"},
      {1e9, "1.00B", "1B"},
      {999999999999.0, "999.99B", "999B"},
      {1e12, "1.00T", "1T"},
      {123456789012345, "123.45T", "123T"},
      {1e15, "1aa", "1aa"},
      {2.5e15, "2.50aa", "2aa"},
      {1.5e16, "15aa", "15aa"},
      {1.23456e17, "123.4aa", "123aa"},
      {1.999e17, "199.9aa", "199aa"},
      {1e18, "1bb", "1bb"},
      {1e90, "1zz", "1zz"},
      {1e93, "1Aa", "1Aa"},
      {4.56e171, "4.56Ba", "4Ba"},
      {1e306, "1Ct", "1Ct"},
      {1.7976931348623157e308, "179.7Ct", "179Ct"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoneyFormat::Default(c.amount), c.shown) << c.amount;
    EXPECT_EQ(MoneyFormat::Cut(c.amount), c.cut) << c.amount;
  }
}

TEST(MoneyFormatTest, DetailsSplitDigitsFromTheSuffix) {
  const Quarno::MoneyDetail detail = MoneyFormat::GetMoney(123456);
  EXPECT_EQ(detail.Number, 123456);
  EXPECT_EQ(detail.FormattedNumber, "123.45");
  EXPECT_EQ(detail.Scale, "K");
  EXPECT_EQ(MoneyFormat::GetNumberDetails(std::string_view("2.5E+15")).FormattedNumber, "2.50");
  EXPECT_EQ(MoneyFormat::GetNumberDetails(std::string_view("1234567")).Scale, "M");
  EXPECT_EQ(MoneyFormat::Scales().size(), 103u);
  EXPECT_EQ(MoneyFormat::Scales().at(15), "aa");
  EXPECT_EQ(MoneyFormat::Scales().at(168), "Az");
  EXPECT_EQ(MoneyFormat::Scales().at(246), "Bz");
}

TEST(MoneyFormatTest, UnusualInputsGiveReadableText) {
  EXPECT_EQ(MoneyFormat::Default(-1234567), "-1.23M");
  EXPECT_EQ(MoneyFormat::Default(-0.2), "0");
  EXPECT_EQ(MoneyFormat::Default(INFINITY), "Infinity");
  EXPECT_EQ(MoneyFormat::Default(NAN), "NaN");
  testing_support::LogCapture log;
  EXPECT_EQ(MoneyFormat::GetNumberDetails(std::string_view("12abc")).FormattedNumber, "0");
  EXPECT_TRUE(log.Contains("12abc"));
}

TEST(MoneyFormatTest, DigitCountReadsPlainAndScientificText) {
  EXPECT_EQ(MoneyFormat::DigitCount("123.45"), 3);
  EXPECT_EQ(MoneyFormat::DigitCount("12345"), 5);
  EXPECT_EQ(MoneyFormat::DigitCount("1.5E+16"), 17);
  EXPECT_EQ(MoneyFormat::DigitCount("1E+15"), 16);
}

TEST(MoneyFormatTest, GroupedNumbers) {
  EXPECT_EQ(MoneyFormat::GetNumTxt(1234567), "1,234,567");
  EXPECT_EQ(MoneyFormat::GetNumTxt(0), "0");
  EXPECT_EQ(MoneyFormat::GetNumTxt(999), "999");
  EXPECT_EQ(MoneyFormat::GetNumTxt(-2147483647 - 1), "-2,147,483,648");
  EXPECT_EQ(MoneyFormat::GetNumTxt(2.9f, true), "2");
  EXPECT_EQ(MoneyFormat::GetNumTxt(-2.9f), "-2");
  EXPECT_EQ(MoneyFormat::GetNumTxt(1234.567f, false), "1,234.57");
  EXPECT_EQ(MoneyFormat::GetNumTxt(1234.5f, false), "1,234.5");
  EXPECT_EQ(MoneyFormat::GetNumTxt(7.0f, false), "7");
  EXPECT_EQ(MoneyFormat::GetNumTxt(0.125f, false), "0.13");
  EXPECT_EQ(MoneyFormat::GetNumTxt(1e20f, true), "2,147,483,647");
}

}  // namespace
