// The triangles of an Image: simple (optionally keeping the sprite's aspect), sliced into nine parts by the
// sprite's border, and filled (horizontal, vertical, or radial over 90, 180 or 360 degrees).
#pragma once

#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace engine {

// What the geometry needs of a sprite.
struct SpriteFrame {
  Rect uv{0, 0, 1, 1};           // the sprite's rectangle in texture coordinates
  Vector2 size{0, 0};            // in pixels
  Vector4 border{0, 0, 0, 0};    // left, bottom, right, top, in pixels
  float pixelsPerUnit = 100.0f;
};

enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL90, RADIAL180, RADIAL360 };

class ImageGeometry {
 public:
  // `rect` shrunk to the sprite's aspect inside itself, kept at the pivot.
  static Rect PreserveAspect(const Rect& rect, Vector2 spriteSize, Vector2 pivot);
  static void Simple(const Rect& rect, const SpriteFrame& frame, const Color& color, std::vector<UiDrawVertex>& out);
  // Borders are scaled by `borderScale` (canvas units per sprite pixel) and shrunk to fit a small rect.
  static void Sliced(const Rect& rect, const SpriteFrame& frame, const Color& color, float borderScale,
                     bool fillCenter, std::vector<UiDrawVertex>& out);
  // Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90: 0 bottom-left, 1 top-left,
  // 2 top-right, 3 bottom-right; radial 180: 0 bottom, 1 left, 2 top, 3 right; radial 360: 0 bottom,
  // 1 right, 2 top, 3 left. Radial fills sweep in the rect's normalised space (an eighth of a 360 fill from
  // the bottom reaches a corner).
  static void Filled(const Rect& rect, const SpriteFrame& frame, const Color& color, FillMethod method,
                     int origin, bool clockwise, float amount, std::vector<UiDrawVertex>& out);
};

}  // namespace engine
