// Main-thread hand-over for the phone-service stand-ins: tasks posted from any thread run on the main thread at
// the start of a later frame, once their delay (unscaled seconds) has passed. Service events and SDK continuations
// all go through here, so game callbacks never run inside the call that caused them or on another thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// The stand-ins' main-thread task queue, stepped by the services module at every frame start.
class ServiceQueue {
 public:
  // Any thread. Runs `task` on the main thread at the start of a frame after this one, and not before
  // `delaySeconds` of unscaled time have passed. Tasks due together run in posting order.
  static void Post(std::function<void()> task, double delaySeconds = 0.0);

  // Unscaled seconds the services clock has counted since the last reset; readable from any thread.
  static double Now();
  // Frames the services clock has counted.
  static int64_t Frame();
  // Tasks waiting.
  static size_t pendingCount();

  // Main loop: advances the services clock by one frame of `unscaledSeconds`, then runs the due tasks
  // (those posted on earlier frames whose time has come; tasks they post wait for a later frame).
  static void BeginFrame(double unscaledSeconds);
  // Drops every task and sets the clock back to zero (tests).
  static void Reset();
};

}  // namespace engine
