// PresentButton: the finish screen's timed gift. It counts down to the next free present, pulses while one is
// ready, and a tap on a ready present opens the present reward popup and starts the next wait. The schedule
// (5, 15, 30, 60, 15, 45, 60 minutes, then again from the second) lives in three preference keys.
#pragma once

#include "engine/core/object.h"
#include "framework/button.h"
#include "framework/text.h"

namespace engine {
class AudioSource;
}

namespace Quarno::Application {
class SlopeController;
}

namespace Quarno::Application::Widgets {

enum class PresentButtonState { NONE = 0, NORMAL = 1, ACTIVE = 2 };

class PresentButton : public Quarno::Entities::Button {
 public:
  static constexpr const char* kIndexKey = "present.index";
  static constexpr const char* kCurrentKey = "present.time.current";
  static constexpr const char* kElapsedKey = "present.time.elapsed";

  struct Audio {
    engine::Ref<engine::AudioSource> active1, active2, active3, normal;
    void Bind(engine::FieldBinder& b);
  };
  engine::Ref<SlopeController> controller;
  engine::Ref<Quarno::Entities::Text> text1;  // countdown: ^1 minutes, ^2 seconds
  engine::Ref<Quarno::Entities::Text> text2;  // "ready"
  Audio audio;
  PresentButtonState state = PresentButtonState::NONE;

  // The wait in minutes at schedule position `index` and the position stored for next time; outside 0..6 a
  // wait of 0 and the same index.
  static int WaitMinutes(int index);
  static int NextIndex(int index);
  void SchedulePresent();
  static int GetNextTime();
  void SetState(PresentButtonState s);
  void UpdateCountdown();

  void OnPointerClick() override;
  void OnPointerClickAudio() override;
  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void Update() override;

 private:
  void OnNormal();
  void OnActive();
  void PulseStep(int k);
  SlopeController* Slope() const;
};

}  // namespace Quarno::Application::Widgets
