// The ad adapter's clock: whole seconds of local wall time since 1970, the same count as Times::Now.
#pragma once

namespace Quarno::Services {

// Static clock of the ad adapter.
class UnixTime {
 public:
  static int Now();
};

}  // namespace Quarno::Services
