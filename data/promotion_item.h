// One day of the seven-day promotion and check-in.
#pragma once

namespace Quarno {

// A built-in promotion day: `num` diamonds, with the two flags the check-in display sets.
class PromotionItem {
 public:
  PromotionItem() = default;
  PromotionItem(int oid, int type, int num) : oid(oid), type(type), num(num) {}

  int oid = 0;
  int type = 0;
  int num = 0;
  bool checkedIn = false;    // that day is taken
  bool checkInOpen = false;  // that day can be taken now
};

}  // namespace Quarno
