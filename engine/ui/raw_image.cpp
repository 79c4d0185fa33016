#include "engine/ui/raw_image.h"

#include "engine/core/registry.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(engine::RawImage, "RawImage");

void RawImage::Populate(UiDrawList& list, const Rect& rect, const Canvas&) {
  list.SetTexture(texture.shared());
  list.AddQuad({rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMax()}, {uvRect.xMin(), uvRect.yMin()},
               {uvRect.xMax(), uvRect.yMax()}, Color::White());
}

void RawImage::Bind(FieldBinder& b) {
  Graphic::Bind(b);
  b.Field("texture", texture);
  b.Field("uvRect", uvRect);
}

}  // namespace engine
