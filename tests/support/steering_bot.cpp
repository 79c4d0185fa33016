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

namespace {

// The first solid collider on the segment a -> b other than the ball's own.
bool CastSegment(engine::Vector3 a, engine::Vector3 b, const engine::Collider* self, engine::RaycastHit& hit) {
  for (int skips = 0; skips < 4; ++skips) {
    const engine::Vector3 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-4f) return false;
    const engine::Vector3 dir = d / length;
    if (!engine::Physics::Raycast(a, dir, hit, length)) return false;
    if (hit.collider != self) return true;
    a = hit.point + dir * 0.01f;
  }
  return false;
}

}  // namespace

SteeringBot::Outcome SteeringBot::Follow(float x, float horizon) const {
  auto* ball = scene_->character.Get();
  const engine::Collider* self = ball->gameObject()->GetComponent<engine::Collider>();
  const engine::Vector3 p = ball->transform()->position();
  const engine::Vector3 v0 = ball->Velocity();
  const engine::Vector3 g = engine::Physics::gravity();
  const float dt = settings_.stepTime, r = settings_.ballRadius;
  // The ball's lowest point, flying as the ball flies now, then sliding along what it lands on.
  engine::Vector3 a{x, p.y - 0.9f * r, p.z};
  engine::Vector3 v{0, v0.y, std::max(v0.z, 5.0f)};
  float lastContact = -1;  // when the ball last touched track; -1: never
  float t = 0;
  for (; t < horizon - 1e-4f; t += dt) {
    float left = dt;
    for (int contact = 0; contact < 3 && left > 1e-4f; ++contact) {
      const engine::Vector3 b = a + v * left + 0.5f * g * left * left;
      engine::RaycastHit hit;
      if (!CastSegment(a, b, self, hit)) {
        v += g * left;
        a = b;
        break;
      }
      if (hit.collider->gameObject()->tag == "DANGER") return Outcome::DANGER;
      lastContact = t;
      const float length = glm::length(b - a);
      const float spent = length > 1e-4f ? left * std::clamp(hit.distance / length, 0.0f, 1.0f) : left;
      v += g * spent;
      left -= spent;
      // Lands: the motion into the surface is lost, the rest slides along it. Forward speed is the ball's
      // own (the pieces set it), so a landing never stops the sweep.
      const engine::Vector3 n = hit.normal;
      const float into = glm::dot(v, n);
      if (into < 0) v -= into * n;
      v.z = std::max(v.z, 5.0f);
      a = hit.point + n * 0.1f;
    }
  }
  // Track that the ball lands on and then leaves for a long flight is a fall (short hops between pieces are
  // not: the pieces give the ball speeds the sweep does not know).
  return lastContact >= 0 && t - lastContact <= settings_.airLimit ? Outcome::TRACK : Outcome::VOID;
}

float SteeringBot::ChooseTarget() const {
  auto* ball = scene_ ? scene_->character.Get() : nullptr;
  if (!ball || !ball->IsLive()) return 0;
  float target = 0;
  // Nothing safe within the usual look-ahead (a long drop to the next piece): look further.
  if (ChooseTarget(settings_.horizon, target)) return target;
  ChooseTarget(2 * settings_.horizon, target);
  return target;
}

bool SteeringBot::ChooseTarget(float horizon, float& target) const {
  auto* ball = scene_->character.Get();
  const engine::Vector3 p = ball->transform()->position();
  // The ball can only be put inside the steering's lanes (a tunnel narrows them): sweep those, one ball
  // radius wider on each side so that the edge lanes see what their ball would touch.
  float lo = -settings_.laneHalfWidth, hi = settings_.laneHalfWidth;
  if (auto* control = scene_->control.Get()) {
    lo = std::max(lo, control->elementPositionRangeMin);
    hi = std::min(hi, control->elementPositionRangeMax);
  }
  if (hi < lo) std::swap(lo, hi);
  const float r = settings_.ballRadius;
  // Steps of at most sampleStep that land exactly on both lane ends (a tunnel's only safe line may be
  // along a wall).
  const int inner = std::max(1, static_cast<int>(std::ceil((hi - lo) / settings_.sampleStep - 1e-3f)));
  const float step = (hi - lo) / static_cast<float>(inner);
  const int pad = std::max(1, static_cast<int>(std::ceil(r / step - 1e-3f)));
  std::vector<float> xs;
  std::vector<Outcome> seen;
  for (int i = -pad; i <= inner + pad; ++i) {
    const float x = lo + step * static_cast<float>(i);
    xs.push_back(x);
    seen.push_back(Follow(x, horizon));
  }
  // Danger blocks beside the ball (level with it, so the lanes' flights start past or inside them) bar the
  // lanes beyond them for now: the ball would brush them on its way across.
  const engine::Collider* self = ball->gameObject()->GetComponent<engine::Collider>();
  float leftWall = -1e9f, rightWall = 1e9f;
  for (float dz : {-0.9f * r, 0.0f, 0.9f * r}) {
    const engine::Vector3 from{p.x, p.y, p.z + dz};
    engine::RaycastHit hit;
    if (CastSegment(from, {xs.front(), from.y, from.z}, self, hit) && hit.collider->gameObject()->tag == "DANGER")
      leftWall = std::max(leftWall, hit.point.x);
    if (CastSegment(from, {xs.back(), from.y, from.z}, self, hit) && hit.collider->gameObject()->tag == "DANGER")
      rightWall = std::min(rightWall, hit.point.x);
  }
  for (size_t i = 0; i < xs.size(); ++i)
    if (xs[i] - r < leftWall || xs[i] + r > rightWall) seen[i] = Outcome::DANGER;
  // A lane is safe when its ball lands on track and nothing within one radius either side meets a danger
  // block.
  std::vector<char> safe(xs.size(), 0);
  for (int i = pad; i <= inner + pad; ++i) {
    bool ok = seen[static_cast<size_t>(i)] == Outcome::TRACK;
    for (int k = i - pad; ok && k <= i + pad; ++k) ok = seen[static_cast<size_t>(k)] != Outcome::DANGER;
    safe[static_cast<size_t>(i)] = ok;
  }
  // The stretch of safe lanes nearest the ball; its middle.
  float best = std::clamp(p.x, lo, hi), bestDistance = 1e9f;
  bool found = false;
  for (size_t i = 0; i < xs.size();) {
    if (!safe[i]) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j + 1 < xs.size() && safe[j + 1]) ++j;
    const float a = xs[i], b = xs[j];
    const float distance = p.x < a ? a - p.x : p.x > b ? p.x - b : 0.0f;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = (a + b) / 2;
      found = true;
    }
    i = j + 1;
  }
  target = best;
  return found;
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
    sincePlan_ = 0;
    return;
  }
  // The plan is made afresh every few frames (it costs a few thousand rays); the finger moves every frame.
  if (sincePlan_ <= 0 || sincePlan_ >= settings_.planFrames) {
    target_ = ChooseTarget();
    sincePlan_ = 0;
  }
  ++sincePlan_;
  const float target = target_;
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
