// GlyphAtlas: the one texture every UI text draws from. Glyphs are rasterised on first use per face and
// pixel size and packed in shelves (white, coverage in alpha). It starts at 1024 x 2048, about what an hour
// of play fills with its texts at all their sizes, so a long session does not grow it late. A full atlas
// doubles its height (up to 4096); a full 4096 one is cleared. Either way its generation changes and texts
// rebuild their quads.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/types.h"

namespace engine {

class Font;
class Texture;

class GlyphAtlas {
 public:
  static GlyphAtlas& Get();

  // A packed glyph: its uv corners and its bitmap's size and offset from the pen, in pixels.
  struct Glyph {
    Vector2 uvMin{0, 0}, uvMax{0, 0};
    float width = 0, height = 0, left = 0, top = 0;
    int x = 0, y = 0;  // lower-left corner in the atlas, pixels
  };
  // The glyph of `font`'s face at a pixel size, rasterised and packed on first use.
  const Glyph& Find(const Font& font, int face, uint32_t glyph, int pixelSize);

  // Changes whenever packed uvs moved or vanished.
  uint32_t generation() const { return generation_; }
  int width() const { return width_; }
  int height() const { return height_; }
  size_t glyphCount() const { return glyphs_.size(); }
  // The texture the glyphs live in (rows bottom-up).
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void Clear();

 private:
  GlyphAtlas();
  bool Pack(int w, int h, int& x, int& y);
  void Grow();
  void RecomputeUvs();

  int width_ = 1024, height_ = 2048;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  struct Shelf {
    int y, height, x;
  };
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  uint32_t generation_ = 1;
  std::shared_ptr<Texture> texture_;
  std::vector<uint8_t> staging_;
};

}  // namespace engine
