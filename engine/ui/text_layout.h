// TextLayout: turns a UTF-8 string into placed glyphs. Shaping (bidirectional levels by FriBidi, runs of one
// level, script and font face, HarfBuzz shaping in ems) depends only on the text and the font, so a text is
// shaped once and then arranged for any size and rectangle: lines broken at spaces and between CJK
// characters (a word longer than the line is cut), runs reordered for right-to-left text, lines aligned in
// the rectangle, and glyph quads built from the glyph atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

enum class TextAnchor {
  UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
  MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
  LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT
};

// How a shaped text is arranged.
struct TextSettings {
  float fontSize = 14.0f;       // canvas units per em
  float pixelsPerUnit = 1.0f;   // screen pixels per canvas unit (glyphs rasterise at fontSize times this)
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool wrap = true;             // break lines at the rectangle's width
  bool truncate = true;         // drop the lines that do not fit the rectangle's height
  float lineSpacing = 1.0f;
  bool bestFit = false;         // the largest whole size in [minSize, maxSize] that fits
  int minSize = 10, maxSize = 40;
  Rect rect;
  bool operator==(const TextSettings&) const = default;
};

// A glyph placed on its line: its pen position (baseline) in the rectangle's space.
struct LaidGlyph {
  uint32_t glyph = 0;
  int face = 0;
  Vector2 position{0, 0};
  uint32_t cluster = 0;  // index of its first character
};

// One arranged line: its glyphs (in visual order), its characters [start, end) and width.
struct TextLine {
  uint32_t firstGlyph = 0, glyphCount = 0;
  uint32_t start = 0, end = 0;
  float width = 0, baseline = 0;
};

class TextLayout {
 public:
  // Shapes a text with a font (null: the default font).
  void Shape(std::string_view utf8, std::shared_ptr<Font> font);
  // Breaks and places the shaped text; call after Shape.
  void Arrange(const TextSettings& settings);
  // Two triangles per visible glyph, white, in the rectangle's space, with atlas uvs.
  void BuildVertices(std::vector<UiDrawVertex>& out) const;

  const std::u32string& characters() const { return chars_; }
  const std::shared_ptr<Font>& font() const { return font_; }
  // Every shaped glyph, run by run.
  const std::vector<ShapedGlyph>& shapedGlyphs() const { return shaped_; }
  // Shaped glyphs that no face had (glyph 0).
  int missingGlyphs() const { return missing_; }
  // True when some paragraph runs right to left.
  bool hasRightToLeft() const { return anyRtl_; }

  const std::vector<LaidGlyph>& glyphs() const { return laid_; }
  const std::vector<TextLine>& lines() const { return lines_; }
  // The size arranged with (the best fit when on) and the arranged block's size.
  float fontSize() const { return size_; }
  Vector2 size() const { return extent_; }
  // Lines before truncation.
  int totalLines() const { return totalLines_; }

 private:
  struct Run {
    uint32_t start, end;  // characters
    int level, face;
    uint32_t script;
    uint32_t glyphBegin, glyphEnd;
  };
  struct Paragraph {
    uint32_t start, end;
    uint32_t firstRun, endRun;
  };
  struct Break {
    uint32_t start, end;  // trimmed
    float width;          // ems
    uint32_t paragraph;
  };
  bool BreakLines(float size, float limitEms, std::vector<Break>& out) const;
  void PlaceLine(const Break& line, float x0, float baseline, float size);

  std::shared_ptr<Font> font_;
  std::u32string chars_;
  std::vector<int8_t> levels_;
  std::vector<Paragraph> paragraphs_;
  std::vector<Run> runs_;
  std::vector<ShapedGlyph> shaped_;
  std::vector<float> prefix_;        // ems before each character
  std::vector<uint8_t> clusterStart_;
  std::vector<uint8_t> breakBefore_;
  int missing_ = 0;
  bool anyRtl_ = false;

  TextSettings settings_;
  float size_ = 0;
  Vector2 extent_{0, 0};
  int totalLines_ = 0;
  std::vector<Break> breaks_;
  std::vector<LaidGlyph> laid_;
  std::vector<TextLine> lines_;
  std::vector<ShapedGlyph> scratch_;
  struct Slice {
    uint32_t begin, end;  // glyph range in shaped_ or scratch_
    bool scratch;
    int level, face;
  };
  std::vector<Slice> slices_;
  // Scratch kept between calls.
  std::vector<int> faces_;
  std::vector<uint32_t> scripts_;
  std::vector<float> advance_;
  std::vector<uint32_t> bidiTypes_, bidiBrackets_;
};

}  // namespace engine
