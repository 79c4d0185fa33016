// Engine modules (physics, tweens, rendering, audio, services, ...) hook into the main loop's frame order
// by registering an EngineModule; the loop calls every module's step in order of `order`.
#pragma once

#include <vector>

namespace engine {

struct Options;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual const char* Name() const = 0;
  // Lower runs first within each step.
  virtual int Order() const { return 0; }

  virtual void OnInit(const Options& options) {}
  // Frame start, after platform events and input, before pending Starts.
  virtual void OnFrameStart() {}
  // After the behaviours' FixedUpdate of each fixed step (the physics step and its contact callbacks).
  virtual void OnFixedStep(float fixedDeltaTime) {}
  // After Update: tweens advance here.
  virtual void OnAfterUpdate(float deltaTime, float unscaledDeltaTime) {}
  // After LateUpdate.
  virtual void OnRender() {}
  // After destroyed objects were freed and scene switches happened.
  virtual void OnEndOfFrame() {}
  // The app is closing (after pause(true)); save what must survive.
  virtual void OnQuit() {}
  // Tests: return to the initial state.
  virtual void OnReset() {}
};

namespace Modules {
// Registers a module for the process (static registration in the module's .cpp).
void Register(EngineModule* module);
const std::vector<EngineModule*>& All();
}  // namespace Modules

}  // namespace engine
