// What a gift box dropped at one top ball level opens into (a "Boxs" table row).
#pragma once

namespace Quarno {

// A "Boxs" row: a box gives level1, or level2 with a chance of rate2 percent.
class BoxItem {
 public:
  int oid = 0;
  int level1 = 0;
  int rate1 = 0;  // kept from the table, not used by the draw
  int level2 = 0;
  int rate2 = 0;

  // The ball level this box gives.
  int PickLevel() const;
};

}  // namespace Quarno
