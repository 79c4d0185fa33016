// ScratchMask: the CPU side of a scratch surface. One byte per mask pixel (above 0: scratched), a brush
// stamped into it, the rectangle touched since the last upload, and the sampled uncovered share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quarno::Scratch {

class ScratchMask {
 public:
  // Pixels between two samples of the share, each way.
  static constexpr int kSampleStep = 10;

  // A cleared mask of `width` x `height` pixels (negative sizes count as 0).
  void Resize(int width, int height);
  // Every pixel back to covered; the whole mask is touched.
  void Clear();
  // The brush shape: `size` x `size` coverage values (0 = no paint), rows bottom-up. Empty: a round brush.
  void SetBrush(std::vector<uint8_t> coverage, int size);
  // Stamps the brush centred at (u, v) (0..1 over the mask) with a diameter of `diameter` mask pixels.
  void Stamp(float u, float v, float diameter);

  // Sampled share of scratched pixels (every kSampleStep-th pixel each way); 0 for an empty mask.
  float Share() const;
  int SampleCount() const;

  // The rectangle touched since the last call; false when nothing was.
  bool TakeDirty(int& x, int& y, int& w, int& h);

  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t At(int x, int y) const { return data_[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  void Touch(int x0, int y0, int x1, int y1);
  void ScaleBrush(int diameter);

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> data_;
  std::vector<uint8_t> brush_;  // source shape
  int brushSize_ = 0;
  std::vector<uint8_t> scaled_;  // the shape at the last stamp diameter
  int scaledSize_ = 0;
  int dx0_ = 0, dy0_ = 0, dx1_ = 0, dy1_ = 0;  // touched rectangle, empty when x0 >= x1
};

}  // namespace Quarno::Scratch
