// An orbit camera for a pointer with buttons and a wheel: keeps the camera on its object at `currDistance`
// from `Holder`, turns around it while the first or second button is held and zooms with the wheel.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class CameraHolder : public engine::Behaviour {
 public:
  static constexpr float kMinDistance = 2.0f;
  // Pointer axis per pixel of movement.
  static constexpr float kAxisPerPixel = 0.1f;

  engine::Ref<engine::Transform> Holder;
  float currDistance = 5;
  float xRotate = 250;
  float yRotate = 120;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float prevDistance = 0;
  float yaw = 0;
  float pitch = 0;

  // The scroll-wheel axis this frame (positive away from the user); 0 until the input layer reports the wheel.
  static std::function<float()> wheelAxis;

  // Wraps beyond +-360, then clamps to [min, max].
  static float ClampAngle(float angle, float min, float max);

  void Bind(engine::FieldBinder& b) override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Place();
  void Unlock();
  bool wasHeld_ = false;
  bool locked_ = false;  // this holder locked the cursor
};
