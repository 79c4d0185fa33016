// Application: the main loop. Each frame, in order: platform events -> pending Starts -> fixed steps
// (FixedUpdate, physics, contacts) -> Update -> tweens -> LateUpdate -> render -> end of frame (free destroyed
// objects, switch scene). Losing focus sends focus(false) then pause(true); returning sends pause(false) then
// focus(true); closing sends pause(true), lets modules save (preferences), then quits.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/backend.h"
#include "engine/app/options.h"

namespace engine {

class Application {
 public:
  static Application& Get();

  // Sets up the engine for `options` (data dir, clock, seed, language, assets, backend) and loads `scene`.
  // Returns "" or an error. `gameInit` runs after the engine is up, before the first scene loads.
  std::string Init(const Options& options, const std::function<void()>& gameInit = {});
  // Runs frames until closed or options.frames is reached; returns the exit code.
  int Run();
  // One frame of the loop.
  void Frame();
  // Runs `count` frames (tests).
  void Step(int count = 1);
  void Shutdown();

  // Notices from the backend (or a test).
  void NotifyFocusLost();
  void NotifyFocusGained();
  void RequestClose();
  bool quitRequested() const { return quit_; }
  // The code Run returns (0 unless something failed, e.g. a screenshot that could not be written).
  void SetExitCode(int code) { exitCode_ = code; }
  int exitCode() const { return exitCode_; }
  // The frame-time source of the current frame (tests can force a frame length).
  void SetFrameSecondsOverride(float seconds) { frameOverride_ = seconds; }

  const Options& options() const { return options_; }
  bool headless() const { return !backend_ || backend_->headless(); }
  Backend* backend() const { return backend_.get(); }
  bool paused() const { return paused_; }

  // Back to a blank state: destroys every object, resets modules, time and scenes (tests).
  void ResetForTests();

 private:
  Options options_;
  std::unique_ptr<Backend> backend_;
  bool quit_ = false;
  bool paused_ = false;
  int exitCode_ = 0;
  bool initialized_ = false;
  float frameOverride_ = 0.0f;
  float fixedAccumulator_ = 0.0f;
};

}  // namespace engine
