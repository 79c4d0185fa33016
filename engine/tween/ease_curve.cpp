#include "engine/tween/ease_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

EaseCurve::EaseCurve(std::vector<EaseKey> keys) : keys_(std::move(keys)) {
  keys_.erase(std::remove_if(keys_.begin(), keys_.end(),
                             [](const EaseKey& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); }),
              keys_.end());
  std::stable_sort(keys_.begin(), keys_.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
}

float EaseCurve::Evaluate(float time) const {
  if (keys_.empty()) return time;
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the segment is [next - 1, next].
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const EaseKey& k) { return t < k.time; });
  const EaseKey& a = *(next - 1);
  const EaseKey& b = *next;
  const float span = b.time - a.time;
  if (!(span > 0.0f) || !std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float u = (time - a.time) / span;
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  const float h10 = u3 - 2.0f * u2 + u;
  const float h01 = -2.0f * u3 + 3.0f * u2;
  const float h11 = u3 - u2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
