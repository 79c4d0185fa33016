// Compiled into the game-layer test programs through tests/app/run/steering_bot_link.cpp.
#include "tests/support/steering_bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/run/character.h"
#include "app/run/control.h"
#include "app/slope_controller.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include <glm/glm.hpp>
#include "engine/ui/event_system.h"

namespace testing_support {

float SteeringBot::ChooseTarget() const {
  auto* ball = scene_ ? scene_->character.Get() : nullptr;
  if (!ball || !ball->IsLive()) return 0;
  const engine::Vector3 p = ball->transform()->position();
  const engine::Vector3 v = ball->Velocity();
  const float g = engine::Physics::gravity().y;
  const float dt = settings_.stepTime;
  // For each x across the lane: follow the ball's flight as if it were there (forward speed and fall as
  // now) and see what it meets first: track, a danger block, or nothing within the horizon.
  std::vector<float> xs;
  std::vector<char> safe;
  for (float x = -settings_.laneHalfWidth; x <= settings_.laneHalfWidth + 1e-3f; x += settings_.sampleStep) {
    char ok = 0;
    engine::Vector3 a{x, p.y, p.z};
    for (float t = dt; t <= settings_.horizon + 1e-4f; t += dt) {
      const engine::Vector3 b{x, p.y + v.y * t + 0.5f * g * t * t - 0.9f, p.z + std::max(v.z, 5.0f) * t};
      const engine::Vector3 d = b - a;
      const float length = glm::length(d);
      engine::RaycastHit hit;
      if (length > 1e-4f && engine::Physics::Raycast(a, d / length, hit, length)) {
        ok = hit.collider->gameObject()->tag == "DANGER" ? 0 : 1;
        break;
      }
      a = b;
    }
    xs.push_back(x);
    safe.push_back(ok);
  }
  // The stretch of safe rays nearest the ball; its middle.
  float best = p.x, bestDistance = 1e9f;
  for (size_t i = 0; i < xs.size();) {
    if (!safe[i]) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j + 1 < xs.size() && safe[j + 1]) ++j;
    const float lo = xs[i], hi = xs[j];
    const float middle = (lo + hi) / 2;
    const float distance = p.x < lo ? lo - p.x : p.x > hi ? p.x - hi : 0.0f;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = middle;
    }
    i = j + 1;
  }
  return best;
}

void SteeringBot::Tick() {
  auto* control = scene_ ? scene_->control.Get() : nullptr;
  if (!control) return;
  const int next = engine::Time::frameCount() + 1;
  const float w = static_cast<float>(engine::Input::screenWidth());
  const float h = static_cast<float>(engine::Input::screenHeight());
  if (!pressed_) {
    pointerX_ = w * settings_.pressX;
    engine::ScriptedInput::Press(next, {pointerX_, h * 0.4f});
    pressed_ = true;
    started_ = false;
    return;
  }
  const float target = ChooseTarget();
  float x = w / 2 + (target - control->offset) * control->scale;
  // The first move passes the drag threshold, so the touch area starts taking drag events.
  if (!started_) {
    const float threshold = 2.0f * engine::EventSystem::DragThresholdPixels();
    if (std::abs(x - pointerX_) < threshold) x = pointerX_ + (x >= pointerX_ ? threshold : -threshold);
    started_ = true;
  }
  // A finger that holds still sends no drag, and the steering only walks towards the last drag: shake it by a
  // pixel so the target is taken again every frame (the ball may have been pushed off it).
  jiggle_ = -jiggle_;
  pointerX_ = x + jiggle_;
  engine::ScriptedInput::Move(next, {pointerX_, h * 0.4f});
}

void SteeringBot::Release() {
  if (!pressed_) return;
  engine::ScriptedInput::Release(engine::Time::frameCount() + 1, {pointerX_, 0});
  pressed_ = false;
}

}  // namespace testing_support
