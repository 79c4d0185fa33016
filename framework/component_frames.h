// Debug readouts on a UI text: ComponentFrames shows the frame rate over windows of about 30 frames,
// ComponentVersion the app version through its template's "^1".
#pragma once

#include "framework/text.h"

namespace Quarno {

class ComponentFrames : public Entities::Text {
 public:
  float count = 0;    // frames in the current window
  float time = 0;     // seconds in the current window
  float frames = 30;  // window length in frames

  // Counts one frame of `deltaTime` seconds; ends the window (and shows the rate) once it held more than `frames`.
  void Tick(float deltaTime);
  void Update() override;
};

class ComponentVersion : public Entities::Text {
 public:
  static constexpr const char* kVersion = "1.0";
  void Start() override;
};

}  // namespace Quarno
