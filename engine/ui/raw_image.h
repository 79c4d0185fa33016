// RawImage: draws a texture (or plain colour without one) over its rectangle, with a uv rectangle.
#pragma once

#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  AssetRef<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void Populate(UiDrawList& list, const Rect& rect, const Canvas& canvas) override;
  void Bind(FieldBinder& b) override;
};

}  // namespace engine
