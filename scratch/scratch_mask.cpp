/*
 * Keeps a byte mask of what has been scratched and merges brush stamps into it. A stamp goes
 * through the brush scaled to its diameter, is clipped to the mask and widens the dirty rectangle,
 * which TakeDirty hands out once and empties. Rectangles are half open: x1 and y1 lie just
 * outside.
 */
#include "scratch/scratch_mask.h"

#include <algorithm>
#include <cmath>

namespace Quarno::Scratch {

void ScratchMask::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  data_.assign(static_cast<size_t>(width_) * height_, 0);
  // The old rectangle is dropped first, as it could reach beyond a mask that has become smaller.
  dx0_ = dy0_ = dx1_ = dy1_ = 0;
  Touch(0, 0, width_, height_);
}

void ScratchMask::Clear() {
  std::fill(data_.begin(), data_.end(), 0);
  Touch(0, 0, width_, height_);
}

void ScratchMask::SetBrush(std::vector<uint8_t> coverage, int size) {
  // A size that does not match the data falls back to the round brush, so ScaleBrush never indexes
  // past the array.
  if (size <= 0 || coverage.size() != static_cast<size_t>(size) * size) {
    coverage.clear();
    size = 0;
  }
  brush_ = std::move(coverage);
  brushSize_ = size;
  // Forces a rescale at the next stamp; otherwise a stamp of the same diameter would still use the
  // old shape.
  scaledSize_ = 0;
}

// Nearest-pixel scaling, cached for the last diameter. A 64-pixel brush at diameter 32 takes
// source column 20 for x = 10. The diameter must be at least 1, which Stamp ensures.
void ScratchMask::ScaleBrush(int diameter) {
  if (scaledSize_ == diameter) return;
  scaledSize_ = diameter;
  scaled_.assign(static_cast<size_t>(diameter) * diameter, 0);
  const float r = diameter * 0.5f;
  for (int y = 0; y < diameter; ++y) {
    for (int x = 0; x < diameter; ++x) {
      uint8_t value;
      if (brushSize_ > 0) {
        int bx = std::min(brushSize_ - 1, x * brushSize_ / diameter);
        int by = std::min(brushSize_ - 1, y * brushSize_ / diameter);
        value = brush_[static_cast<size_t>(by) * brushSize_ + bx];
      } else {
        // Distances are measured from pixel centres, so even diameter 1 paints its single pixel.
        float dx = x + 0.5f - r, dy = y + 0.5f - r;
        value = dx * dx + dy * dy <= r * r ? 255 : 0;
      }
      scaled_[static_cast<size_t>(y) * diameter + x] = value;
    }
  }
}

void ScratchMask::Stamp(float u, float v, float diameter) {
  if (width_ == 0 || height_ == 0 || !std::isfinite(u) || !std::isfinite(v) || !std::isfinite(diameter)) return;
  int d = std::max(1, static_cast<int>(std::lround(diameter)));
  ScaleBrush(d);
  // The brush's lower-left pixel so that its centre lands on (u, v).
  int left = static_cast<int>(std::floor(u * width_ - d * 0.5f));
  int bottom = static_cast<int>(std::floor(v * height_ - d * 0.5f));
  int x0 = std::max(0, left), y0 = std::max(0, bottom);
  int x1 = std::min(width_, left + d), y1 = std::min(height_, bottom + d);
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    // Skips the brush rows and columns cut off at the lower and left edges, so a clipped stamp
    // keeps its shape in place.
    const uint8_t* src = &scaled_[static_cast<size_t>(y - bottom) * d + (x0 - left)];
    uint8_t* dst = &data_[static_cast<size_t>(y) * width_ + x0];
    // The maximum keeps the stronger coverage, so a soft brush edge cannot cover up what was
    // already scratched.
    for (int x = x0; x < x1; ++x, ++src, ++dst) *dst = std::max(*dst, *src);
  }
  Touch(x0, y0, x1, y1);
}

float ScratchMask::Share() const {
  int samples = 0, scratched = 0;
  for (int y = 0; y < height_; y += kSampleStep) {
    const uint8_t* row = &data_[static_cast<size_t>(y) * width_];
    for (int x = 0; x < width_; x += kSampleStep) {
      ++samples;
      // Any coverage above 0 counts in full, faint brush edges included.
      if (row[x] != 0) ++scratched;
    }
  }
  return samples == 0 ? 0.0f : static_cast<float>(scratched) / static_cast<float>(samples);
}

int ScratchMask::SampleCount() const {
  // Rounds up to match the loops in Share: a width of 95 is sampled at 0, 10 and so on to 90,
  // which is (95 + 9) / 10 = 10 samples.
  auto count = [](int n) { return n <= 0 ? 0 : (n + kSampleStep - 1) / kSampleStep; };
  return count(width_) * count(height_);
}

void ScratchMask::Touch(int x0, int y0, int x1, int y1) {
  if (x0 >= x1 || y0 >= y1) return;
  // An empty rectangle is replaced, not merged; its zeros would otherwise stretch the result to
  // the origin.
  if (dx0_ >= dx1_) {
    dx0_ = x0, dy0_ = y0, dx1_ = x1, dy1_ = y1;
    return;
  }
  dx0_ = std::min(dx0_, x0);
  dy0_ = std::min(dy0_, y0);
  dx1_ = std::max(dx1_, x1);
  dy1_ = std::max(dy1_, y1);
}

bool ScratchMask::TakeDirty(int& x, int& y, int& w, int& h) {
  if (dx0_ >= dx1_ || dy0_ >= dy1_) return false;
  x = dx0_, y = dy0_, w = dx1_ - dx0_, h = dy1_ - dy0_;
  dx0_ = dy0_ = dx1_ = dy1_ = 0;
  return true;
}

}  // namespace Quarno::Scratch
