#include "data/card_level_item.h"

#include <tuple>
#include <utility>

namespace Quarno {

CardLevelItem::CardLevelItem(int oid, std::string name, int type, int num, int price, std::string desc)
    : oid(oid), name(std::move(name)), type(type), num(num), price(price), basePrice(price), desc(std::move(desc)) {}

int CardLevelItem::CompareTo(const CardLevelItem& other) const {
  if (basePrice != other.basePrice) return basePrice > other.basePrice ? 1 : -1;
  return type > other.type ? 1 : -1;
}

bool CardLevelItem::Before(const CardLevelItem& a, const CardLevelItem& b) {
  return std::tie(a.basePrice, a.type) < std::tie(b.basePrice, b.type);
}

}  // namespace Quarno
