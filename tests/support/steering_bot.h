// SteeringBot: test support that plays the downhill run like a player. Every few frames it follows the ball
// ahead (its forward speed and fall as they are, then sliding along what it lands on) from every x across the
// steering's lanes, keeps the x's whose ball lands on track with no danger block within one ball radius
// either side (ahead, or level with the ball), picks the middle of the nearest such stretch, and drags the
// finger there through the engine's scripted input, so the ball is steered by the same touch area and drag
// rules as a real finger.
#pragma once

#include "engine/core/types.h"

namespace Quarno::Application {
class SlopeController;
}

namespace testing_support {

class SteeringBot {
 public:
  struct Settings {
    float horizon = 2.0f;      // seconds of flight the bot follows ahead
    float stepTime = 0.1f;     // the flight's step between two rays
    float laneHalfWidth = 15;  // the widest lane the steering allows
    float sampleStep = 0.5f;   // most distance between the flights across the lane
    float ballRadius = 1.0f;   // a danger block this close to a lane's line is hit
    float airLimit = 1.5f;     // a ball still in the air this long after its last landing has fallen
    float pressX = 0.5f;       // where the finger lands, as a share of the screen width
    int planFrames = 2;        // frames between two choices of the target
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
  enum class Outcome { VOID, TRACK, DANGER };
  // What the ball meets within `horizon` seconds if it were at x now: DANGER when its flight, or its slide
  // after landing, meets a danger block; TRACK when it lands and is not left in the air for airLimit at the
  // end; VOID otherwise.
  Outcome Follow(float x, float horizon) const;
  // The middle of the safe stretch nearest the ball into `target`; false (and the ball's x) when none.
  bool ChooseTarget(float horizon, float& target) const;

  Quarno::Application::SlopeController* scene_;
  Settings settings_;
  bool pressed_ = false;
  bool started_ = false;
  float pointerX_ = 0;
  float jiggle_ = 0.5f;
  float target_ = 0;
  int sincePlan_ = 0;
};

}  // namespace testing_support
