// CanvasScaler: how many screen pixels one canvas unit covers, from the screen size (a reference resolution
// blended between matching its width and its height), a constant factor, or the screen's physical size.
#pragma once

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { CONSTANT_PIXEL_SIZE, SCALE_WITH_SCREEN_SIZE, CONSTANT_PHYSICAL_SIZE };
  enum class ScreenMatchMode { MATCH_WIDTH_OR_HEIGHT, EXPAND, SHRINK };
  enum class Unit { CENTIMETERS, MILLIMETERS, INCHES, POINTS, PICAS };

  ScaleMode uiScaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
  // Constant pixel size.
  float scaleFactor = 1.0f;
  // Scale with screen size.
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
  float matchWidthOrHeight = 0.0f;  // 0: match the width, 1: the height; blended in log space
  // Constant physical size.
  Unit physicalUnit = Unit::POINTS;
  float fallbackScreenDPI = 96.0f;
  float defaultSpriteDPI = 96.0f;
  // Sprite pixels per canvas unit at native size.
  float referencePixelsPerUnit = 100.0f;

  // Screen pixels per canvas unit for a screen of that size and dpi (0 dpi: unknown).
  float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
  // The reference pixels per unit the canvas uses (physical mode adjusts it to the unit).
  float ComputeReferencePixelsPerUnit() const;

  void Bind(FieldBinder& b) override;
};

}  // namespace engine
