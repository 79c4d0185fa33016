// Easing functions: how a tween's progress (0 at its start, 1 at its end) follows its time.
#pragma once

#include <cstdint>

namespace engine {

// The common easing equations; In starts slow, Out ends slow, InOut does both.
enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Back's default overshoot.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The parameter an ease uses when none is given: the overshoot for Back, amplitude 1 for Elastic.
float DefaultEaseParameter(Ease ease);

// Eased progress at `time` of `duration` seconds. `overshootOrAmplitude` is Back's overshoot or
// Elastic's amplitude (below 1 acts as 1); `period` is Elastic's period in seconds (0: 0.3 x duration,
// 0.45 x duration for InOutElastic). Back and Elastic leave [0, 1] on the way; all end exactly at 1.
float EvaluateEase(Ease ease, float time, float duration, float overshootOrAmplitude, float period = 0.0f);

// Same over normalised time `t` in [0, 1]; `duration` only converts Elastic's period.
float EvaluateEaseAt(Ease ease, float t, float duration, float overshootOrAmplitude, float period = 0.0f);

// Same with the ease's default parameter.
inline float EvaluateEase(Ease ease, float time, float duration) {
  return EvaluateEase(ease, time, duration, DefaultEaseParameter(ease), 0.0f);
}

}  // namespace engine
