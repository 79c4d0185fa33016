// One prize of the gacha popup's three cards.
#pragma once

namespace Quarno {

enum class GachaItemType { CURRENCY = 0, BALL = 1 };

// A gacha prize: `num` diamonds (CURRENCY) with its rank `weight` (0 ordinary, 1 excellent, 2 legendary).
class GachaItem {
 public:
  GachaItem() = default;
  GachaItem(GachaItemType type, int index, int num, int weight) : type(type), index(index), num(num), weight(weight) {}

  GachaItemType type = GachaItemType::CURRENCY;
  int index = 0;
  int num = 0;
  int weight = 0;
  bool opend = false;
};

}  // namespace Quarno
