#include "framework/vibration.h"

#include "framework/platform_vibration.h"
#include "framework/sound.h"
#include "framework/storage.h"

namespace Quarno {
namespace {

constexpr const char* kKey = "states.vibration";
int stored = 0;
bool loaded = false;

}  // namespace

Vibration::State Vibration::state() { return static_cast<State>(Audio::detail::LoadSwitch(kKey, stored, loaded)); }

Vibration::State Vibration::ChangeState() {
  stored = Audio::detail::FlipSwitch(static_cast<int>(state()), static_cast<int>(State::DISABLE),
                                     static_cast<int>(State::ENABLE));
  Storage::SetInt(kKey, stored);
  Storage::Save();
  return static_cast<State>(stored);
}

void Vibration::Vibrate(Style style) {
  if (state() == State::ENABLE) Platform::Vibration::Vibrate(style);
}

void Vibration::ResetForTests() { loaded = false; }

}  // namespace Quarno
