// The platform side of vibration: lets at most one request through per second (unscaled time) and hands the
// accepted ones to the engine's vibration service with a strength for their style.
#pragma once

#include "framework/vibration.h"

namespace Quarno::Platform {

class Vibration {
 public:
  // Unscaled seconds at the last accepted request.
  static inline float lastVibration = 0.0f;
  static inline float timeBetweenVibrations = 1.0f;

  // Accepts the request when more than timeBetweenVibrations has passed since the last accepted one.
  static void Vibrate(Quarno::Vibration::Style style);
  static bool Support() { return true; }
};

}  // namespace Quarno::Platform
