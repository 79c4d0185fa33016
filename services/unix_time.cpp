#include "services/unix_time.h"

#include "framework/times.h"

namespace Quarno::Services {

int UnixTime::Now() { return Times::Now(); }

}  // namespace Quarno::Services
