// The currencies a reward can be paid in.
#pragma once

namespace Quarno {

// Gold, diamonds, or the run's score points.
enum class CurrencyType { COIN = 0, DIAMOND = 1, POINT = 2 };

}  // namespace Quarno
