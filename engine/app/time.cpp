#include "engine/app/time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
  ++frameCount_;
  unscaledDeltaTime_ = unscaledSeconds;
  deltaTime_ = unscaledSeconds * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledSeconds;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0.0f;
  time_ = unscaledTime_ = 0.0;
  frameCount_ = 0;
  timeScale_ = 1.0f;
  targetFrameRate_ = 60;
}

}  // namespace engine
