#include "engine/ui/glyph_atlas.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace engine {
namespace {
constexpr int kPadding = 1;
constexpr int kMaxHeight = 4096;
}  // namespace

GlyphAtlas& GlyphAtlas::Get() {
  static auto* atlas = new GlyphAtlas();
  return *atlas;
}

GlyphAtlas::GlyphAtlas() { texture_ = Texture::Create(width_, height_); }

void GlyphAtlas::Clear() {
  glyphs_.clear();
  shelves_.clear();
  nextShelfY_ = 0;
  texture_->Resize(width_, height_);
  ++generation_;
}

bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
  for (Shelf& s : shelves_) {
    if (h <= s.height && h * 10 >= s.height * 7 && s.x + w <= width_) {
      x = s.x;
      y = s.y;
      s.x += w;
      return true;
    }
  }
  if (nextShelfY_ + h > height_ || w > width_) return false;
  shelves_.push_back({nextShelfY_, h, w});
  x = 0;
  y = nextShelfY_;
  nextShelfY_ += h;
  return true;
}

void GlyphAtlas::Grow() {
  const std::vector<uint8_t> old = texture_->pixels();
  const int oldHeight = height_;
  height_ *= 2;
  texture_->Resize(width_, height_);
  texture_->SetPixels(0, 0, width_, oldHeight, old.data());
  RecomputeUvs();
  ++generation_;
}

void GlyphAtlas::RecomputeUvs() {
  for (auto& [key, g] : glyphs_) {
    g.uvMin = {static_cast<float>(g.x) / width_, static_cast<float>(g.y) / height_};
    g.uvMax = {(g.x + g.width) / width_, (g.y + g.height) / height_};
  }
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(const Font& font, int face, uint32_t glyph, int pixelSize) {
  const uint64_t key = (static_cast<uint64_t>(font.FaceId(face)) << 44) |
                       (static_cast<uint64_t>(pixelSize & 0xFFF) << 32) | glyph;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphBitmap bitmap;
  Glyph g;
  if (font.Rasterize(face, glyph, pixelSize, bitmap) && bitmap.width > 0 && bitmap.height > 0) {
    const int w = bitmap.width + kPadding, h = bitmap.height + kPadding;
    int x = 0, y = 0;
    while (!Pack(w, h, x, y)) {
      if (height_ < kMaxHeight) {
        Grow();
      } else {
        Clear();
        if (!Pack(w, h, x, y)) return glyphs_[key] = Glyph();
        break;
      }
    }
    // Coverage rows come top first; the texture's rows go bottom up.
    staging_.resize(static_cast<size_t>(bitmap.width) * bitmap.height * 4);
    for (int row = 0; row < bitmap.height; ++row) {
      uint8_t* out = &staging_[static_cast<size_t>(bitmap.height - 1 - row) * bitmap.width * 4];
      const uint8_t* in = &bitmap.coverage[static_cast<size_t>(row) * bitmap.width];
      for (int col = 0; col < bitmap.width; ++col) {
        out[col * 4 + 0] = out[col * 4 + 1] = out[col * 4 + 2] = 255;
        out[col * 4 + 3] = in[col];
      }
    }
    texture_->SetPixels(x, y, bitmap.width, bitmap.height, staging_.data());
    g.x = x;
    g.y = y;
    g.width = static_cast<float>(bitmap.width);
    g.height = static_cast<float>(bitmap.height);
    g.left = static_cast<float>(bitmap.left);
    g.top = static_cast<float>(bitmap.top);
    g.uvMin = {static_cast<float>(x) / width_, static_cast<float>(y) / height_};
    g.uvMax = {(x + g.width) / width_, (y + g.height) / height_};
  }
  return glyphs_[key] = g;
}

}  // namespace engine
