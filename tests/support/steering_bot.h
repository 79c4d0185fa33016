// SteeringBot: test support that plays the downhill run like a player. Each frame it looks a little ahead of
// the ball, casts rays straight down across the lane to find where there is track (and no danger block),
// picks the middle of the nearest stretch of safe track, and drags the finger there through the engine's
// scripted input, so the ball is steered by the same touch area and drag rules as a real finger.
#pragma once

#include "engine/core/types.h"

namespace Quarno::Application {
class SlopeController;
}

namespace testing_support {

class SteeringBot {
 public:
  struct Settings {
    float lookAhead = 0.22f;  // seconds of forward motion the bot looks ahead
    float laneHalfWidth = 15;  // the widest lane the steering allows
    float sampleStep = 0.5f;   // distance between the rays across the lane
    float pressX = 0.5f;       // where the finger lands, as a share of the screen width
  };

  explicit SteeringBot(Quarno::Application::SlopeController* scene) : scene_(scene) {}
  SteeringBot(Quarno::Application::SlopeController* scene, Settings settings) : scene_(scene), settings_(settings) {}

  // Schedules this frame's finger for the next frame: a press when the finger is up, then a move to the
  // target. Call once per frame while the run is in GAME.
  void Tick();
  // Lifts the finger (next frame).
  void Release();
  // The x the bot steers to at this moment, in the run's world coordinates (the ball's x when it sees no
  // track ahead).
  float ChooseTarget() const;
  bool pressed() const { return pressed_; }

 private:
  Quarno::Application::SlopeController* scene_;
  Settings settings_;
  bool pressed_ = false;
  bool started_ = false;
  float pointerX_ = 0;
};

}  // namespace testing_support
