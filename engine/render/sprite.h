// Sprite: a rectangle of a texture with a pivot, a 9-slice border and a pixels-per-unit scale.
// Loaded as a resource from a .png or .svg under assets/; an optional "<path>.sprite.json" beside the image
// sets { "border": [l, b, r, t], "pivot": [x, y], "pixelsPerUnit": 100, "size": [w, h], "scale": 1,
// "filter": "BILINEAR" | "POINT" } (size and scale choose the SVG's raster size), or
// { "atlas": "<texture path>", "rect": [x, y, w, h] } for a rectangle (pixels, lower-left origin) of a shared texture,
// loaded once, so that images of sprites of one atlas batch; border, pivot and pixelsPerUnit then apply to the rect.
#pragma once

#include <memory>
#include <string>

#include "engine/core/types.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
 public:
  // A sprite over `rect` (texture pixels, lower-left origin) of `texture`; rect of zero size = the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, Vector4 border = {0, 0, 0, 0});
  // Loads "<path>.png" or "<path>.svg" (plus its .sprite.json) from the asset roots; null when missing or broken.
  static std::shared_ptr<Sprite> Load(const std::string& path);

  std::shared_ptr<Texture> texture;
  Rect rect;                        // in texture pixels
  Vector2 pivot{0.5f, 0.5f};        // 0..1 within rect
  Vector4 border{0, 0, 0, 0};       // 9-slice insets in pixels: left, bottom, right, top
  float pixelsPerUnit = 100.0f;
  std::string name;

  // Size in world units (rect / pixelsPerUnit).
  Vector2 bounds() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  // Texture coordinates of the rect: (u0, v0, u1, v1).
  Vector4 uv() const;
};

}  // namespace engine
