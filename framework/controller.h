// Controllers::Controller: the base of the scene controllers and the application controller: a pause flag
// with OnPause/OnResume hooks that run only on real transitions, the screen size and the pointer.
#pragma once

#include "engine/core/types.h"
#include "framework/node.h"

namespace engine {
class Camera;
}

namespace Quarno::Controllers {

class Controller : public Node {
 public:
  bool pause = false;  // the controller is paused

  // The screen size in pixels.
  virtual float GetWidth() const;
  virtual float GetHeight() const;
  // The pointer's screen position in pixels, and whether the primary button (or a touch) is held.
  virtual engine::Vector2 GetMousePosition() const;
  virtual bool GetMouseState() const;
  // Empty here; scene controllers return their camera.
  virtual engine::Camera* GetCamera() const { return nullptr; }

  // The app's pause and focus hooks: nothing here, for subclasses.
  void OnApplicationPause(bool paused) override {}
  void OnApplicationFocus(bool focused) override {}

  virtual void OnPause() {}
  virtual void OnResume() {}
  // Pauses (then OnPause) unless paused already.
  virtual void Pause();
  // Resumes (then OnResume) when paused.
  virtual void Resume();
  virtual void SwitchPause();
  virtual bool IsPause() const { return pause; }
};

}  // namespace Quarno::Controllers
