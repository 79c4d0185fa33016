#include "framework/platform_vibration.h"

#include "engine/app/module.h"
#include "engine/app/time.h"
#include "engine/audio/vibration.h"

namespace Quarno::Platform {
namespace {

// Tests start each case with the gate closed and the switch unread.
class VibrationReset final : public engine::EngineModule {
 public:
  VibrationReset() { engine::Modules::Register(this); }
  const char* Name() const override { return "vibration gate"; }
  void OnReset() override {
    Vibration::lastVibration = 0.0f;
    Vibration::timeBetweenVibrations = 1.0f;
    Quarno::Vibration::ResetForTests();
  }
};
VibrationReset vibrationReset;

}  // namespace

void Vibration::Vibrate(Quarno::Vibration::Style style) {
  const float now = engine::Time::unscaledTime();
  if (!(now > lastVibration + timeBetweenVibrations)) return;
  lastVibration = now;
  using Style = Quarno::Vibration::Style;
  switch (style) {
    case Style::LIGHT: engine::Vibration::Vibrate(0.02f, 0.35f); break;
    case Style::MEDIUM: engine::Vibration::Vibrate(0.04f, 0.65f); break;
    case Style::HEAVY: engine::Vibration::Vibrate(0.08f, 1.0f); break;
    default: break;  // NONE: accepted, nothing to feel
  }
}

}  // namespace Quarno::Platform
