#include "engine/render/render_settings.h"

#include <algorithm>

#include "engine/core/registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(RenderSettingsComponent, "RenderSettings");

void RenderSettings::Reset() {
  fog = false;
  fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
}

float RenderSettings::FogAmount(float distance) {
  if (!fog) return 0.0f;
  const float range = fogEndDistance - fogStartDistance;
  if (range <= 1e-6f) return distance >= fogEndDistance ? 1.0f : 0.0f;
  return std::clamp((distance - fogStartDistance) / range, 0.0f, 1.0f);
}

void RenderSettingsComponent::Apply() const {
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::ambientLight = ambientLight;
}

void RenderSettingsComponent::Bind(FieldBinder& b) {
  b.Field("fog", fog);
  b.Field("fogColor", fogColor);
  b.Field("fogStartDistance", fogStartDistance);
  b.Field("fogEndDistance", fogEndDistance);
  b.Field("ambientLight", ambientLight);
}

}  // namespace engine
