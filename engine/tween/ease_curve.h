// An ease given as a keyframed curve (time and value per key, with in and out tangents).
#pragma once

#include <vector>

namespace engine {

// One key of an EaseCurve; tangents are slopes (value per unit of time). An infinite tangent holds
// the key's value until the next key.
struct EaseKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A curve over the tween's normalised time [0, 1], evaluated between keys as a cubic Hermite spline.
// Before the first key it holds the first value, after the last the last value.
class EaseCurve {
 public:
  EaseCurve() = default;
  explicit EaseCurve(std::vector<EaseKey> keys);

  // The curve's value at `time`; an empty curve is the identity.
  float Evaluate(float time) const;

  const std::vector<EaseKey>& Keys() const { return keys_; }

 private:
  std::vector<EaseKey> keys_;
};

}  // namespace engine
