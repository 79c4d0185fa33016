// One player level of the board: the experience it needs and what reaching it pays ("UserLevelData" row).
#pragma once

namespace Quarno {

// A "UserLevelData" row.
class UserLevelItem {
 public:
  int level = 0;
  int exp = 0;    // experience needed to leave this level
  int plane = 0;  // open places at this level
  int diamond = 0;
  double gold = 0;
};

}  // namespace Quarno
