// Runs a task once after a delay in game time, on a runner component's object (the ad adapter's load retries).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Quarno::Services {

// A task without arguments or result.
using DelayedTask = std::function<void()>;

// Starts delayed tasks on a component's object.
class DelayedCall {
 public:
  // Remembers `component` as the runner and runs `task` once after `seconds` of game time, in an Update of the
  // runner's object (tasks wait while the object is inactive and end with it).
  static void Run(engine::Component* component, float seconds, DelayedTask task);
  // The component of the last Run.
  static engine::Ref<engine::Component> runner;
};

// The behaviour DelayedCall puts on the runner's object: counts its tasks down in game time.
class DelayedCallRunner : public engine::Behaviour {
 public:
  void Add(float seconds, DelayedTask task);
  size_t pendingCount() const { return tasks_.size(); }
  void Update() override;

 private:
  struct Pending {
    double due;  // game time (Time::timeAsDouble) it runs at
    DelayedTask task;
  };
  std::vector<Pending> tasks_;
};

}  // namespace Quarno::Services
