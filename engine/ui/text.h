// Text: a UI text. Shaped once per change of text or font (shaping is size-independent), arranged again
// only when the size, rectangle, alignment, wrapping or canvas scale change, and its glyph quads rebuilt only
// then or when the glyph atlas moved; an unchanged text costs one comparison per frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class HorizontalWrapMode { WRAP, OVERFLOW };
  enum class VerticalWrapMode { TRUNCATE, OVERFLOW };

  std::string text;
  AssetRef<Font> font;  // empty: the default font
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::WRAP;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::TRUNCATE;
  float lineSpacing = 1.0f;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // An outline around the glyphs, drawn under the fill in the same batch: the glyph quads repeated at eight
  // offsets of `outlineWidth` canvas units. Off while the width is 0 or the colour transparent.
  Color outlineColor = Color(0, 0, 0, 0);
  float outlineWidth = 0.0f;

  // Brings the layout up to date for the object's rectangle and canvas scale and returns it.
  const TextLayout& UpdateLayout();
  const TextLayout& layout() const { return layout_; }
  // How often the text was shaped and arranged (tests, benchmarks).
  int shapeCount() const { return shapeCount_; }
  int arrangeCount() const { return arrangeCount_; }

  void Populate(UiDrawList& list, const Rect& rect, const Canvas& canvas) override;
  void Bind(FieldBinder& b) override;

 private:
  void Refresh(const Rect& rect, float pixelsPerUnit);

  TextLayout layout_;
  bool shaped_ = false, arranged_ = false, built_ = false;
  std::string shapedText_;
  const Font* shapedFont_ = nullptr;
  TextSettings settings_;
  uint32_t atlasGeneration_ = 0;
  std::vector<UiDrawVertex> vertices_;
  // The eight outline offsets in canvas units, for the build and width they were made for.
  Vector2 outlineShifts_[8] = {};
  uint32_t buildCount_ = 0, outlineBuild_ = 0;
  uint64_t outlineVersion_ = 0;  // counts changes of the outline's vertices or shifts; 0: never made
  UiVertexCache screen_, outlineScreen_;
  float outlineBuiltWidth_ = 0.0f;
  int shapeCount_ = 0, arrangeCount_ = 0;
};

}  // namespace engine
