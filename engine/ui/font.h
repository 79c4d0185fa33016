// Font: a typeface for UI text with fallback faces tried in order for characters it lacks. Every font falls
// back to the game's bold family, Noto Sans Bold (Latin, Cyrillic, Greek), Noto Sans Arabic Bold and Noto
// Sans CJK Bold (Chinese, Japanese, Korean, in the regional forms of the system language), then to DejaVu Sans
// and WenQuanYi Micro Hei. Shaping runs in em units, so one shaped text serves every size; words between
// spaces are shaped once and then reused from a cache (the game's texts repeat), and numbers are put together
// from their digits' glyphs where a face's digits never interact. Glyphs are rasterised per pixel size for the
// glyph atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One glyph out of the shaper, in ems.
struct ShapedGlyph {
  uint32_t glyph = 0;    // glyph index in its face (0: missing)
  uint32_t cluster = 0;  // index of the first character it came from
  float advance = 0, offsetX = 0, offsetY = 0;
};

// A rasterised glyph: 8-bit coverage, top row first, and its placement from the pen position in pixels.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  // from the pen position to the bitmap's left edge and top edge (y up)
  std::vector<uint8_t> coverage;
};

class Font {
 public:
  // Scripts (ISO 15924 tags) the layout cares about.
  static constexpr uint32_t kScriptCommon = 0x5A797979u;     // Zyyy
  static constexpr uint32_t kScriptInherited = 0x5A696E68u;  // Zinh
  static constexpr uint32_t kScriptUnknown = 0x5A7A7A7Au;    // Zzzz
  static constexpr uint32_t kScriptArabic = 0x41726162u;     // Arab

  // A font by resource path: a .ttf, .otf or .ttc file under the asset roots, or else a system font with
  // that file name ("fonts/DejaVuSans-Bold" finds DejaVuSans-Bold.ttf); null when neither exists.
  static std::shared_ptr<Font> Load(const std::string& path);
  // Noto Sans Bold with its fallbacks (for the current system language's CJK forms).
  static std::shared_ptr<Font> Default();

  ~Font();
  const std::string& name() const { return name_; }
  int faceCount() const { return static_cast<int>(faces_.size()); }
  // The first face that has a glyph for `c`; 0 when none has it.
  int FaceFor(char32_t c) const;
  bool HasGlyph(int face, char32_t c) const;
  // A number unique to the face across fonts (glyph caches key on it).
  uint32_t FaceId(int face) const;
  // The file the face comes from.
  const std::string& FaceFile(int face) const;
  // Line metrics of the first face, in ems (descender is negative).
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }
  float lineGap() const { return lineGap_; }

  // Shapes text[start, start + count) of `length` characters (the rest is context) with one face, one
  // direction and one script; clusters index `text`. Output is in visual order. Words bounded by spaces come
  // from the word cache once shaped.
  void Shape(int face, const char32_t* text, int length, int start, int count, bool rightToLeft, uint32_t script,
             std::vector<ShapedGlyph>& out) const;
  // Rasterises a glyph of a face at a pixel size (an em of `pixelSize` pixels); false on failure.
  bool Rasterize(int face, uint32_t glyph, int pixelSize, GlyphBitmap& out) const;
  // Words shaped by HarfBuzz so far and words served from the cache, across fonts (tests, benchmarks).
  static uint64_t shapedWords();
  static uint64_t cachedWords();

  // Unicode helpers the layout uses.
  static uint32_t ScriptOf(char32_t c);
  // Combining marks, joiners and variation selectors: they stay with the character before them.
  static bool IsMark(char32_t c);
  // Both at once, through a small cache.
  static uint32_t Classify(char32_t c, bool& mark);

  struct Face;

 private:
  Font() = default;
  // A font of (file, face index) pairs in fallback order; missing files are skipped.
  static std::shared_ptr<Font> Make(const std::string& name, const std::vector<std::pair<std::string, int>>& files);
  std::string name_;
  std::vector<std::shared_ptr<Face>> faces_;
  // Direct-mapped cache of FaceFor: (codepoint << 8) | (face + 1), 0 when empty.
  mutable std::vector<uint32_t> faceCache_ = std::vector<uint32_t>(1024, 0);
  float ascender_ = 0.8f, descender_ = -0.2f, lineGap_ = 0.0f;
};

}  // namespace engine
