/*
 * Turns horizontal pointer movement into a target x and walks the ball there in UpdateGame, with
 * the camera holder following. The pointer handlers only store the offset, target and step; the
 * ball moves in UpdateGame, so both halves share `state`, `remaining` and `step`. A press must
 * come before a drag, since OnPointerUpdate ignores moves until `pressed` is set.
 */
#include "app/run/control.h"

#include <algorithm>
#include <cmath>

#include "app/run/character.h"
#include "app/run/run_links.h"
#include "app/slope_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"

namespace Quarno::Application::Entities {

namespace {

float ScreenWidth() { return static_cast<float>(engine::Input::screenWidth()); }

}  // namespace

void Control::Bind(engine::FieldBinder& b) {
  Entity::Bind(b);
  // `scale` and `factor` are divisors in the pointer handlers, so neither may be 0.
  b.Field("scale", scale);
  b.Field("factor", factor);
  b.Field("cameraPositionRangeMin", cameraPositionRangeMin);
  b.Field("cameraPositionRangeMax", cameraPositionRangeMax);
  b.Field("cameraPositionFactor", cameraPositionFactor);
  b.Field("elementPositionRangeMin", elementPositionRangeMin);
  b.Field("elementPositionRangeMax", elementPositionRangeMax);
}

void Control::OnPointerDown(float pointerX) {
  const AppState s = Run::State();
  if (s == AppState::READY) {
    SlopeController* scene = Scene();
    if (Screens::Screen* ready = scene ? scene->screens.ready.Get() : nullptr)
      ready->Hide([] { Run::Request(AppState::GAME); });
    else
      Run::Request(AppState::GAME);
  }
  // `s` still holds READY after the request above, so the touch that starts the run also begins
  // the drag.
  if (s != AppState::READY && s != AppState::GAME) return;
  Character* ball = Run::Ball(Scene());
  if (!ball) return;
  pressed = true;
  // Makes the target equal the ball's own x at the press, so it doesn't jump to the finger. With
  // scale 20, a ball at 2 and a press 100 pixels right of centre, offset is 2 - 5 = -3; dragging
  // 40 pixels further gives target 4, and factor 6 a step of 2 / 6.
  offset = ball->transform()->localPosition().x - (pointerX - ScreenWidth() / 2) / scale;
}

void Control::OnPointerUpdate(float pointerX) {
  if (Run::State() != AppState::GAME || !pressed) return;
  Character* ball = Run::Ball(Scene());
  if (!ball || !ball->IsLive()) return;
  state = true;
  current = {offset + (pointerX - ScreenWidth() / 2) / scale, 0, 0};
  start = ball->transform()->localPosition();
  remaining = ball->transform()->localPosition().x - current.x;
  toRight = remaining < 0;
  step = std::abs(remaining) / factor;
}

void Control::UpdateGame() {
  SlopeController* scene = Scene();
  Character* ball = Run::Ball(scene);
  if (!ball || !ball->IsLive()) return;
  engine::Transform* bt = ball->transform();
  engine::Vector3 p = bt->localPosition();
  float x = p.x;
  if (state) {
    if (toRight) {
      remaining += step;
      x += step;
      if (remaining >= 0) {
        state = false;
        start = current;
      }
    } else {
      remaining -= step;
      x -= step;
      if (remaining <= 0) {
        state = false;
        start = current;
      }
    }
  }
  // `remaining` counts down apart from the position, so a walk towards a target outside the lanes
  // still ends while the ball is held at the edge.
  p.x = std::clamp(x, elementPositionRangeMin, elementPositionRangeMax);
  bt->SetLocalPosition(p);
  if (Node* holder = Run::CameraHolder(scene)) {
    float cx = std::clamp(x, cameraPositionRangeMin, cameraPositionRangeMax) * cameraPositionFactor;
    cx = std::clamp(cx, cameraPositionRangeMin, cameraPositionRangeMax);
    holder->transform()->SetLocalPosition({cx, p.y, p.z});
  }
}

// `state` may stay true: the next UpdateGame moves by a zero step, finds `remaining` at 0 and
// clears it, so the ball stops where it is.
void Control::Reset() {
  pressed = false;
  remaining = 0;
  step = 0;
}

// Must run before any SetLanes call, or RestoreLanes would bring back the changed lanes.
void Control::OnStart() {
  sceneLanes_[0] = cameraPositionRangeMin;
  sceneLanes_[1] = cameraPositionRangeMax;
  sceneLanes_[2] = elementPositionRangeMin;
  sceneLanes_[3] = elementPositionRangeMax;
}

void Control::RestoreLanes() { SetLanes(sceneLanes_[0], sceneLanes_[1], sceneLanes_[2], sceneLanes_[3]); }

void Control::SetLanes(float cameraMin, float cameraMax, float ballMin, float ballMax) {
  cameraPositionRangeMin = cameraMin;
  cameraPositionRangeMax = cameraMax;
  elementPositionRangeMin = ballMin;
  elementPositionRangeMax = ballMax;
}

ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Control);

}  // namespace Quarno::Application::Entities
