// One level of the gain card or the discount card sold in the store for diamonds.
#pragma once

#include <string>

namespace Quarno {

// A built-in card level. `basePrice` is the sort key the board rewrites as cards are bought.
class CardLevelItem {
 public:
  static constexpr int GAIN = 1;
  static constexpr int DISCOUNT = 2;

  CardLevelItem() = default;
  CardLevelItem(int oid, std::string name, int type, int num, int price, std::string desc);

  int oid = 0;
  std::string name;
  int type = 0;   // GAIN or DISCOUNT
  int num = 0;    // percent
  int price = 0;  // diamonds
  bool current = false;  // the next level to buy
  bool bought = false;
  int basePrice = 0;
  std::string desc;

  // Order by basePrice, then type; 1 when this card comes after `other`, else -1 (never 0).
  int CompareTo(const CardLevelItem& other) const;
  // The strict order CompareTo describes (basePrice, then type), for std::stable_sort.
  static bool Before(const CardLevelItem& a, const CardLevelItem& b);
};

}  // namespace Quarno
