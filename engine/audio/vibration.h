// Vibration: the phone's vibration motor. The desktop has none, so requests are only recorded (tests read them).
#pragma once

#include <vector>

namespace engine {

class Vibration {
 public:
  // One vibration request.
  struct Request {
    float duration = 0.0f;   // seconds
    float amplitude = 1.0f;  // 0..1
    double time = 0.0;       // unscaled seconds since start when it was asked for
  };

  // Asks for a vibration of `duration` seconds at `amplitude` (0..1).
  static void Vibrate(float duration, float amplitude = 1.0f);
  // True when the device can vibrate (a desktop answers true and stays still).
  static bool Supported() { return true; }
  // Every request since start or the last Clear.
  static const std::vector<Request>& Requests();
  static void Clear();
};

}  // namespace engine
