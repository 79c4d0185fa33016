// Eases against their closed forms, written independently over normalised time x in [0, 1].
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/tween/ease.h"
#include "engine/tween/ease_curve.h"
#include "engine/tween/tween_manager.h"

namespace {

using engine::Ease;
using engine::EaseCurve;
using engine::EaseKey;
using engine::EvaluateEase;

constexpr double kPi = 3.14159265358979323846;

double Bounce(double x) {
  const double n = 7.5625, d = 2.75;
  if (x < 1 / d) return n * x * x;
  auto arc = [&](double shift, double top) { return n * (x - shift / d) * (x - shift / d) + top; };
  if (x < 2 / d) return arc(1.5, 0.75);
  if (x < 2.5 / d) return arc(2.25, 0.9375);
  return arc(2.625, 0.984375);
}

struct EaseCase {
  Ease ease;
  const char* name;
  std::function<double(double)> closedForm;
};

const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;

const EaseCase kEases[] = {
    {Ease::Linear, "Linear", [](double x) { return x; }},
    {Ease::InSine, "InSine", [](double x) { return 1 - std::cos(x * kPi / 2); }},
    {Ease::OutSine, "OutSine", [](double x) { return std::sin(x * kPi / 2); }},
    {Ease::InOutSine, "InOutSine", [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
    {Ease::InQuad, "InQuad", [](double x) { return x * x; }},
    {Ease::OutQuad, "OutQuad", [](double x) { return 1 - (1 - x) * (1 - x); }},
    {Ease::InOutQuad, "InOutQuad", [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
    {Ease::InCubic, "InCubic", [](double x) { return x * x * x; }},
    {Ease::OutCubic, "OutCubic", [](double x) { return 1 - std::pow(1 - x, 3); }},
    {Ease::InOutCubic, "InOutCubic", [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
    {Ease::InQuart, "InQuart", [](double x) { return std::pow(x, 4); }},
    {Ease::OutQuart, "OutQuart", [](double x) { return 1 - std::pow(1 - x, 4); }},
    {Ease::InOutQuart, "InOutQuart", [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
    {Ease::InQuint, "InQuint", [](double x) { return std::pow(x, 5); }},
    {Ease::OutQuint, "OutQuint", [](double x) { return 1 - std::pow(1 - x, 5); }},
    {Ease::InOutQuint, "InOutQuint", [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
    {Ease::InExpo, "InExpo", [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
    {Ease::OutExpo, "OutExpo", [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
    {Ease::InOutExpo, "InOutExpo",
     [](double x) {
       if (x == 0 || x == 1) return x;
       return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
     }},
    {Ease::InCirc, "InCirc", [](double x) { return 1 - std::sqrt(1 - x * x); }},
    {Ease::OutCirc, "OutCirc", [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
    {Ease::InOutCirc, "InOutCirc",
     [](double x) {
       return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, "InBack", [](double x) { return c3 * x * x * x - c1 * x * x; }},
    {Ease::OutBack, "OutBack", [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
    {Ease::InOutBack, "InOutBack",
     [](double x) {
       return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                      : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InElastic, "InElastic",
     [](double x) {
       if (x == 0 || x == 1) return x;
       return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
     }},
    {Ease::OutElastic, "OutElastic",
     [](double x) {
       if (x == 0 || x == 1) return x;
       return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
     }},
    {Ease::InOutElastic, "InOutElastic",
     [](double x) {
       if (x == 0 || x == 1) return x;
       return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                      : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBounce, "InBounce", [](double x) { return 1 - Bounce(1 - x); }},
    {Ease::OutBounce, "OutBounce", [](double x) { return Bounce(x); }},
    {Ease::InOutBounce, "InOutBounce",
     [](double x) { return x < 0.5 ? (1 - Bounce(1 - 2 * x)) / 2 : (1 + Bounce(2 * x - 1)) / 2; }},
};

TEST(Ease, EveryEaseMatchesItsClosedFormAtFixedSteps) {
  for (const EaseCase& c : kEases) {
    for (int i = 0; i <= 20; ++i) {
      const double x = i / 20.0;
      // Over 2 s, so that time is really divided by the duration.
      EXPECT_NEAR(EvaluateEase(c.ease, static_cast<float>(2 * x), 2.0f), c.closedForm(x), 2e-5)
          << c.name << " at " << x;
    }
  }
}

TEST(Ease, ParametersOfBackAndElastic) {
  struct Case {
    const char* name;
    Ease ease;
    float param, period, duration;
    std::function<double(double)> closedForm;
  };
  const Case cases[] = {
      // Overshoot 2.
      {"OutBack 2", Ease::OutBack, 2.0f, 0.0f, 1.0f,
       [](double x) { return 1 + 3 * std::pow(x - 1, 3) + 2 * std::pow(x - 1, 2); }},
      // Amplitude 0 acts as 1; a 0.6 s period over 1.2 s is half the duration.
      {"OutElastic 0/0.6", Ease::OutElastic, 0.0f, 0.6f, 1.2f,
       [](double x) { return std::pow(2, -10 * x) * std::sin((x - 0.125) * 2 * kPi / 0.5) + 1; }},
      {"OutElastic 0.5/0.6", Ease::OutElastic, 0.5f, 0.6f, 1.2f,
       [](double x) { return std::pow(2, -10 * x) * std::sin((x - 0.125) * 2 * kPi / 0.5) + 1; }},
      // Amplitude 2 shifts the phase by asin(1/2) of a period.
      {"InElastic 2/0.5", Ease::InElastic, 2.0f, 0.5f, 1.0f,
       [](double x) { return -2 * std::pow(2, 10 * (x - 1)) * std::sin((x - 1 - 1.0 / 24) * 2 * kPi / 0.5); }},
  };
  for (const Case& c : cases) {
    for (int i = 1; i < 20; ++i) {
      const double x = i / 20.0;
      EXPECT_NEAR(EvaluateEase(c.ease, static_cast<float>(x * c.duration), c.duration, c.param, c.period),
                  c.closedForm(x), 2e-5)
          << c.name << " at " << x;
    }
    EXPECT_EQ(EvaluateEase(c.ease, c.duration, c.duration, c.param, c.period), 1.0f) << c.name;
  }
}

TEST(EaseCurve, HermiteBetweenKeysAndHeldOutside) {
  const float inf = std::numeric_limits<float>::infinity();
  const EaseCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
  const EaseCurve straight({{1, 1, 1, 1}, {0, 0, 1, 1}});  // keys sorted on construction
  const EaseCurve stepped({{0, 0, 0, inf}, {0.5f, 1, 0, 0}, {1, 0.5f, 0, 0}});
  for (int i = 0; i <= 10; ++i) {
    const float x = i / 10.0f;
    EXPECT_NEAR(smooth.Evaluate(x), 3 * x * x - 2 * x * x * x, 1e-6) << x;
    EXPECT_NEAR(straight.Evaluate(x), x, 1e-6) << x;
  }
  EXPECT_EQ(stepped.Evaluate(0.49f), 0.0f);
  EXPECT_EQ(stepped.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(smooth.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(smooth.Evaluate(2.0f), 1.0f);
  EXPECT_EQ(EaseCurve().Evaluate(0.3f), 0.3f);
}

TEST(EaseCurve, DrivesATween) {
  engine::TweenManager tweens;
  float x = 0;
  tweens.To([&] { return x; }, [&](float v) { x = v; }, 8.0f, 1.0f)
      .SetEase(std::make_shared<EaseCurve>(std::vector<EaseKey>{{0, 0, 0, 0}, {1, 1, 0, 0}}));
  for (int i = 0; i < 16; ++i) tweens.Update(1.0f / 64, 1.0f / 64);  // a quarter of the way
  EXPECT_NEAR(x, 8 * (3 * 0.0625 - 2 * 0.015625), 1e-5);
}

}  // namespace
