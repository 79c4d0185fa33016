#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(engine::CanvasScaler, "CanvasScaler");

namespace {
float UnitDpi(CanvasScaler::Unit unit) {
  switch (unit) {
    case CanvasScaler::Unit::CENTIMETERS: return 2.54f;
    case CanvasScaler::Unit::MILLIMETERS: return 25.4f;
    case CanvasScaler::Unit::INCHES: return 1.0f;
    case CanvasScaler::Unit::POINTS: return 72.0f;
    case CanvasScaler::Unit::PICAS: return 6.0f;
  }
  return 72.0f;
}
}  // namespace

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
  float factor = 1.0f;
  switch (uiScaleMode) {
    case ScaleMode::CONSTANT_PIXEL_SIZE: factor = scaleFactor; break;
    case ScaleMode::SCALE_WITH_SCREEN_SIZE: {
      const float rw = std::max(referenceResolution.x, 1e-3f), rh = std::max(referenceResolution.y, 1e-3f);
      const float sw = std::max(screen.x, 1.0f), sh = std::max(screen.y, 1.0f);
      switch (screenMatchMode) {
        case ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT: {
          const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
          const float logWidth = std::log2(sw / rw), logHeight = std::log2(sh / rh);
          factor = std::exp2(logWidth + (logHeight - logWidth) * match);
          break;
        }
        case ScreenMatchMode::EXPAND: factor = std::min(sw / rw, sh / rh); break;
        case ScreenMatchMode::SHRINK: factor = std::max(sw / rw, sh / rh); break;
      }
      break;
    }
    case ScaleMode::CONSTANT_PHYSICAL_SIZE: {
      const float screenDpi = dpi > 0 ? dpi : fallbackScreenDPI;
      factor = screenDpi / UnitDpi(physicalUnit);
      break;
    }
  }
  return factor > 1e-4f ? factor : 1e-4f;
}

float CanvasScaler::ComputeReferencePixelsPerUnit() const {
  if (uiScaleMode == ScaleMode::CONSTANT_PHYSICAL_SIZE && defaultSpriteDPI > 0)
    return referencePixelsPerUnit * UnitDpi(physicalUnit) / defaultSpriteDPI;
  return referencePixelsPerUnit;
}

void CanvasScaler::Bind(FieldBinder& b) {
  b.Enum("uiScaleMode", uiScaleMode, {"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"});
  b.Field("scaleFactor", scaleFactor);
  b.Field("referenceResolution", referenceResolution);
  b.Enum("screenMatchMode", screenMatchMode, {"MatchWidthOrHeight", "Expand", "Shrink"});
  b.Field("matchWidthOrHeight", matchWidthOrHeight);
  b.Enum("physicalUnit", physicalUnit, {"Centimeters", "Millimeters", "Inches", "Points", "Picas"});
  b.Field("fallbackScreenDPI", fallbackScreenDPI);
  b.Field("defaultSpriteDPI", defaultSpriteDPI);
  b.Field("referencePixelsPerUnit", referencePixelsPerUnit);
}

}  // namespace engine
