#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// sin(pi/2 x) for x in [0, 1]: its series to the 13th power is exact to float precision there, and
// much cheaper than the library call.
float SinQuarterTurn(float x) {
  const float y = x * kHalfPi;
  const float y2 = y * y;
  return y * (1.0f + y2 * (-1.0f / 6 + y2 * (1.0f / 120 + y2 * (-1.0f / 5040 + y2 * (1.0f / 362880 +
              y2 * (-1.0f / 39916800 + y2 * (1.0f / 6227020800.0f)))))));
}

float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Elastic's phase shift for the (normalised) period; amplitude below 1 acts as 1.
float ElasticShift(float& amplitude, float period) {
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    return period / 4.0f;
  }
  return period / kTwoPi * std::asin(1.0f / amplitude);
}

}  // namespace

float DefaultEaseParameter(Ease ease) {
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return kDefaultOvershoot;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return 1.0f;
    default:
      return 0.0f;
  }
}

float EvaluateEase(Ease ease, float time, float duration, float param, float period) {
  if (!(duration > 0.0f) || time >= duration) return 1.0f;
  if (!(time > 0.0f)) return 0.0f;
  return EvaluateEaseAt(ease, time / duration, duration, param, period);
}

float EvaluateEaseAt(Ease ease, float t, float duration, float param, float period) {
  if (t >= 1.0f) return 1.0f;
  if (!(t > 0.0f)) return 0.0f;
  // Elastic's period as a fraction of the duration.
  const float given = period > 0.0f && duration > 0.0f ? period / duration : 0.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: {
      // 1 - cos(pi/2 t) = 2 sin^2(pi/4 t), without the cancellation near 0.
      const float s = SinQuarterTurn(t * 0.5f);
      return 2.0f * s * s;
    }
    case Ease::OutSine: return SinQuarterTurn(t);
    case Ease::InOutSine: {
      // (1 - cos(pi t)) / 2 = sin^2(pi/2 t).
      const float s = SinQuarterTurn(t);
      return s * s;
    }
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: {
      const float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * u * u;
      const float v = u - 1.0f;
      return -0.5f * (v * (v - 2.0f) - 1.0f);
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * u * u * u;
      u -= 2.0f;
      return 0.5f * (u * u * u + 2.0f);
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.0f;
      return -(u * u * u * u - 1.0f);
    }
    case Ease::InOutQuart: {
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * u * u * u * u;
      u -= 2.0f;
      return -0.5f * (u * u * u * u - 2.0f);
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * u * u * u * u * u;
      u -= 2.0f;
      return 0.5f * (u * u * u * u * u + 2.0f);
    }
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo: {
      const float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f));
      return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
    }
    case Ease::InCirc: return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
      float u = t * 2.0f;
      if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
      u -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InBack: return t * t * ((param + 1.0f) * t - param);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((param + 1.0f) * u + param) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = param * 1.525f;
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
      u -= 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InElastic: {
      const float p = given > 0.0f ? given : 0.3f;
      float a = param;
      const float s = ElasticShift(a, p);
      const float u = t - 1.0f;
      return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      const float p = given > 0.0f ? given : 0.3f;
      float a = param;
      const float s = ElasticShift(a, p);
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      const float p = given > 0.0f ? given : 0.45f;
      float a = param;
      const float s = ElasticShift(a, p);
      // u runs over [-1, 1] across the whole duration, as in the original equation.
      const float u = t * 2.0f - 1.0f;
      const float wave = std::sin((u - s) * kTwoPi / p);
      if (u < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * u) * wave;
      return 0.5f * a * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - t * 2.0f));
      return 0.5f * OutBounce(t * 2.0f - 1.0f) + 0.5f;
  }
  return t;
}

}  // namespace engine
