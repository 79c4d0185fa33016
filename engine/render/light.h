// Light: a directional light shining along its transform's forward. Lit materials use the brightest enabled
// one, plus RenderSettings::ambientLight.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace engine {

enum class LightType { DIRECTIONAL };

class Light : public Behaviour {
 public:
  LightType type = LightType::DIRECTIONAL;
  Color color = Color::White();
  float intensity = 1.0f;

  // The direction the light travels (world space).
  Vector3 direction() const;
  // The light lit materials use this frame: the enabled light with the largest intensity, or null.
  static Light* main();
  static const std::vector<Light*>& all();

  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

 private:
  friend class RenderWorld;
  int listIndex_ = -1;
};

}  // namespace engine
