// RenderSettings: the scene-wide look: linear distance fog and the ambient light. A scene sets them with
// a "RenderSettings" component ({ "fog": true, "fogColor": [r, g, b, a], "fogStartDistance": 10,
// "fogEndDistance": 60, "ambientLight": [r, g, b, a] }), applied when it wakes; loading another scene
// returns them to the defaults first.
#pragma once

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace engine {

class RenderSettings {
 public:
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  static inline float fogStartDistance = 0.0f;  // linear fog: none before start, full at end
  static inline float fogEndDistance = 300.0f;
  static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

  // Back to the defaults (tests, scene loads without settings).
  static void Reset();
  // How much fog covers a point `distance` in front of the camera (0..1; 0 with fog off).
  static float FogAmount(float distance);
};

// The scene-file form of RenderSettings: copies its fields into RenderSettings when it wakes.
class RenderSettingsComponent : public Behaviour {
 public:
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

  void Apply() const;
  void Awake() override { Apply(); }
  void Bind(FieldBinder& b) override;
};

}  // namespace engine
