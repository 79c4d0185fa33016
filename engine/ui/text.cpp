#include "engine/ui/text.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_objects.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(engine::Text, "Text");

void Text::Refresh(const Rect& rect, float pixelsPerUnit) {
  std::shared_ptr<Font> f = font.shared() ? font.shared() : Font::Default();
  if (!shaped_ || f.get() != shapedFont_ || text != shapedText_) {
    layout_.Shape(text, f);
    shapedText_ = text;
    shapedFont_ = f.get();
    shaped_ = true;
    arranged_ = false;
    ++shapeCount_;
  }
  TextSettings s;
  s.fontSize = static_cast<float>(std::max(0, fontSize));
  s.pixelsPerUnit = pixelsPerUnit;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::WRAP;
  s.truncate = verticalOverflow == VerticalWrapMode::TRUNCATE;
  s.lineSpacing = lineSpacing;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  s.rect = rect;
  if (!arranged_ || !(s == settings_)) {
    layout_.Arrange(s);
    settings_ = s;
    arranged_ = true;
    built_ = false;
    ++arrangeCount_;
  }
  GlyphAtlas& atlas = GlyphAtlas::Get();
  for (int attempt = 0; attempt < 2 && (!built_ || atlas.generation() != atlasGeneration_); ++attempt) {
    const uint32_t before = atlas.generation();
    vertices_.clear();
    layout_.BuildVertices(vertices_);
    ++buildCount_;
    atlasGeneration_ = atlas.generation();
    built_ = before == atlasGeneration_;
  }
}

const TextLayout& Text::UpdateLayout() {
  const UiObject* o = UiObjects::Find(gameObject());
  const Canvas* c = canvas();
  Rect rect = o ? o->rect : Rect();
  if (!o || !o->placed) {
    if (const RectTransform* rt = rectTransform()) rect = rt->rect();
  }
  Refresh(rect, c ? c->scaleFactor() : 1.0f);
  return layout_;
}

void Text::Populate(UiDrawList& list, const Rect& rect, const Canvas& canvas) {
  Refresh(rect, canvas.scaleFactor());
  list.SetTexture(GlyphAtlas::Get().texture());
  if (outlineWidth > 0.0f && outlineColor.a > 0.0f && !vertices_.empty()) {
    if (outlineBuild_ != buildCount_ || outlineBuiltWidth_ != outlineWidth || outlineVersion_ == 0) {
      constexpr float kDiagonal = 0.70710678f;
      const Vector2 offsets[8] = {{1, 0}, {kDiagonal, kDiagonal}, {0, 1}, {-kDiagonal, kDiagonal},
                                  {-1, 0}, {-kDiagonal, -kDiagonal}, {0, -1}, {kDiagonal, -kDiagonal}};
      for (size_t i = 0; i < 8; ++i) outlineShifts_[i] = offsets[i] * outlineWidth;
      outlineBuild_ = buildCount_;
      ++outlineVersion_;
      outlineBuiltWidth_ = outlineWidth;
    }
    // The outline keeps its own colour and takes only the element's opacity (fades, canvas groups).
    const Color m = list.multiplier();
    list.AddShiftedTriangles(vertices_.data(), vertices_.size(), outlineShifts_, 8,
                             Color(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * m.a),
                             outlineScreen_, outlineVersion_);
  }
  list.AddTriangles(vertices_.data(), vertices_.size(), list.multiplier(), screen_, buildCount_);
}

void Text::Bind(FieldBinder& b) {
  Graphic::Bind(b);
  b.Field("text", text);
  b.Field("font", font);
  b.Field("fontSize", fontSize);
  b.Enum("alignment", alignment,
         {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
          "LowerCenter", "LowerRight"});
  b.Enum("horizontalOverflow", horizontalOverflow, {"Wrap", "Overflow"});
  b.Enum("verticalOverflow", verticalOverflow, {"Truncate", "Overflow"});
  b.Field("lineSpacing", lineSpacing);
  b.Field("resizeTextForBestFit", resizeTextForBestFit);
  b.Field("resizeTextMinSize", resizeTextMinSize);
  b.Field("resizeTextMaxSize", resizeTextMaxSize);
  b.Field("outlineColor", outlineColor);
  b.Field("outlineWidth", outlineWidth);
}

}  // namespace engine
