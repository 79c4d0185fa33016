// Time: the frame clock (deltaTime, time, frameCount, timeScale) that the main loop advances.
#pragma once

namespace engine {

class Time {
 public:
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static int frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Main loop: starts a frame that lasted `unscaledSeconds` of real (or fixed headless) time.
  static void BeginFrame(float unscaledSeconds);
  static void Reset();

 private:
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline int frameCount_ = 0;
  static inline float timeScale_ = 1.0f;
  static inline float fixedDeltaTime_ = 1.0f / 60.0f;
  static inline int targetFrameRate_ = 60;
};

}  // namespace engine
