#include "engine/audio/vibration.h"

#include <algorithm>
#include <cmath>

#include "engine/app/time.h"

namespace engine {
namespace {

std::vector<Vibration::Request>& Log() {
  static std::vector<Vibration::Request> requests;
  return requests;
}

}  // namespace

void Vibration::Vibrate(float duration, float amplitude) {
  Request r;
  r.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
  r.amplitude = std::isfinite(amplitude) ? std::clamp(amplitude, 0.0f, 1.0f) : 1.0f;
  r.time = Time::unscaledTime();
  auto& log = Log();
  // Kept bounded: a long session must not grow it without end.
  if (log.size() >= 1024) log.erase(log.begin(), log.begin() + 512);
  log.push_back(r);
}

const std::vector<Vibration::Request>& Vibration::Requests() { return Log(); }

void Vibration::Clear() { Log().clear(); }

}  // namespace engine
