// Random draws, clamps and the few maths functions the game uses. Double forms compute in single precision.
#pragma once

#include <span>

namespace Quarno {

// Static maths helpers over the engine's random source.
class Math {
 public:
  /* RANDOM */
  // A uniform integer from `min` to `max`, both included.
  static int Random(int min, int max);
  // A uniform number from `min` to `max`, both included.
  static float Random(float min, float max);
  static float Random(double min, double max);
  // One of `values`, each with equal chance; throws std::out_of_range when empty.
  static int Random(std::span<const int> values);
  // Draws an integer in 0..100 (101 outcomes) and returns whether it is below `probability`:
  // 0 never holds, 100 holds 100 times in 101, only values above 100 always hold.
  static bool Probably(double probability);

  /* CLAMPS */
  static int Abs(int num);
  static float Abs(float num);
  static double Abs(double num);
  // The smaller of the two.
  static int Min(int min, int max);
  static float Min(float min, float max);
  static double Min(double min, double max);
  // The larger of the two.
  static int Max(int min, int max);
  static float Max(float min, float max);
  static double Max(double min, double max);
  // `num` clamped: below `min` gives `min`, above `max` gives `max`.
  static int Range(int num, int min, int max);
  static float Range(float num, float min, float max);
  static double Range(double num, double min, double max);

  /* FUNCTIONS */
  // Angles in radians.
  static float Cos(float value);
  static double Cos(double value);
  static float Sin(float value);
  static double Sin(double value);
  // The angle whose tangent is x / y: the first argument is the vertical component.
  static float Atan2(float x, float y);
  static double Atan2(double x, double y);
  static float Pow(float value, float pow);
  static double Pow(double value, double pow);
  // min + (max - min) * t with t = `value` clamped to [0, 1].
  static float Lerp(float min, float max, float value);
  static double Lerp(double min, double max, double value);
  static float Floor(float value);
  static double Floor(double value);
  // The nearest whole number; an exact half goes to the even neighbour.
  static float Round(float value);
  static double Round(double value);
  static double Rad2Deg(double value);
  static double Deg2Rad(double value);
};

}  // namespace Quarno
