#include "ui/effects/camera_holder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/input/input.h"

ENGINE_REGISTER_COMPONENT(CameraHolder);

std::function<float()> CameraHolder::wheelAxis = [] { return engine::Input::mouseScrollDelta(); };

namespace {
// An angle read from a rotation (0..360) as -180..180, so a downward tilt stays negative.
float Signed(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}
}  // namespace

float CameraHolder::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void CameraHolder::Bind(engine::FieldBinder& b) {
  b.Field("Holder", Holder);
  b.Field("currDistance", currDistance);
  b.Field("xRotate", xRotate);
  b.Field("yRotate", yRotate);
  b.Field("yMinLimit", yMinLimit);
  b.Field("yMaxLimit", yMaxLimit);
  b.Field("prevDistance", prevDistance);
}

void CameraHolder::Start() {
  const engine::Vector3 e = engine::QuaternionToEuler(transform()->rotation());
  yaw = Signed(e.y);
  pitch = Signed(e.x);
}

void CameraHolder::Place() {
  if (!Holder) return;
  const engine::Quaternion r = engine::EulerToQuaternion({pitch, yaw, 0});
  transform()->SetRotation(r);
  transform()->SetPosition(r * engine::Vector3(0, 0, -currDistance) + Holder->position());
}

void CameraHolder::LateUpdate() {
  // Never below the floor, before or after the wheel: a negative distance would put the camera behind the target.
  currDistance = std::max(kMinDistance, currDistance);
  const float wheel = wheelAxis ? wheelAxis() : 0.0f;
  currDistance = std::max(kMinDistance, currDistance + wheel * -20.0f);

  // The pointer axes: the mouse's movement this frame, also while the cursor is locked (a press starts from
  // no movement).
  const engine::Vector2 pointer = engine::Input::mousePosition();
  const bool held = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(1);
  const engine::Vector2 delta = held && wasHeld_ ? engine::Input::mouseDelta() : engine::Vector2(0, 0);
  wasHeld_ = held;
  if (Holder && held) {
    const float dpi = engine::Input::dpi();
    const float s = dpi < 200 ? 1.0f : dpi / 200.0f;
    if (pointer.x < 380 * s && engine::Input::screenHeight() - pointer.y < 250 * s) return;
    // Turning hides the cursor and holds it in the window, so a long drag never leaves it.
    engine::Input::SetCursorLocked(true);
    locked_ = true;
    yaw += delta.x * kAxisPerPixel * xRotate * 0.02f;
    pitch -= delta.y * kAxisPerPixel * yRotate * 0.02f;
    pitch = ClampAngle(pitch, yMinLimit, yMaxLimit);
    Place();
  } else {
    engine::Input::SetCursorLocked(false);
    locked_ = false;
  }
  if (prevDistance != currDistance) {
    prevDistance = currDistance;
    Place();
  }
}

void CameraHolder::Unlock() {
  if (locked_) engine::Input::SetCursorLocked(false);
  locked_ = false;
}

// A holder switched off or destroyed mid-drag gives the cursor back.
void CameraHolder::OnDisable() { Unlock(); }
