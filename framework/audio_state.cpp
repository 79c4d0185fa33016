#include "framework/audio_state.h"

#include "engine/tween/tween_manager.h"

namespace Quarno::Audio {

State& State::operator=(const State& other) {
  if (this != &other) {
    sequence.Kill();
    pause = other.pause;
    value = other.value;
    index = other.index;
  }
  return *this;
}

State::~State() { sequence.Kill(); }

double State::Update(double step) {
  index += 1;
  const double r = value;
  value += step;
  if (pause > 0) {
    sequence.Kill();
    sequence = engine::TweenManager::Default().NewSequence();
    sequence.AppendInterval(static_cast<float>(pause)).AppendCallback([this] { Reset(); });
  }
  return r;
}

void State::Reset() {
  index = 0;
  value = 1.0;
}

}  // namespace Quarno::Audio
