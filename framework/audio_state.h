// Audio::State: a counter that rises with each use and falls back after a quiet pause (the ball raises the
// pitch of quick successive sounds with it).
#pragma once

#include "engine/core/field_binder.h"
#include "engine/tween/tween.h"

namespace Quarno::Audio {

class State {
 public:
  double pause = 0.0;  // seconds of quiet before the reset; 0 or less never resets
  double value = 1.0;  // the current value (the start value is editor-set; a reset sets 1)
  int index = 0;       // uses since the last reset
  engine::Sequence sequence;  // the pending reset timer

  State() = default;
  // Copies take the settings and the count, not the pending timer.
  State(const State& other) : pause(other.pause), value(other.value), index(other.index) {}
  State& operator=(const State& other);
  ~State();

  // Returns the current value, then raises it by `step` and restarts the reset timer.
  double Update(double step);
  // index 0, value 1.
  void Reset();

  void Bind(engine::FieldBinder& b) {
    b.Field("pause", pause);
    b.Field("value", value);
  }
};

}  // namespace Quarno::Audio
