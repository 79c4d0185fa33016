#include "data/box_item.h"

#include "framework/math.h"

namespace Quarno {

int BoxItem::PickLevel() const {
  if (rate2 < 1 || level2 < 1) return level1;
  return Math::Probably(rate2) ? level2 : level1;
}

}  // namespace Quarno
