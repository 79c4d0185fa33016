// RenderTexture: a texture that cameras and blits draw into, with CPU read-back. It is a Texture, so
// materials and UI images can show it. Without a GPU (headless) it keeps a CPU image: clears and plain
// copies change it, shaders do not run.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

enum class RenderTextureFormat { RGBA32, R8 };

class RenderTexture final : public Texture {
 public:
  // A render texture of `width` x `height` with a depth buffer of `depthBits` (0, 16 or 24).
  static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24,
                                               RenderTextureFormat format = RenderTextureFormat::RGBA32);
  // A pooled render texture (reused when one of that size and kind was released); give it back with ReleaseTemporary.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::RGBA32);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
  // Drops the pool (tests, shutdown).
  static void ClearTemporaryPool();
  ~RenderTexture() override;

  int depthBits() const { return depthBits_; }
  RenderTextureFormat format() const { return format_; }

  // Fills the image with `color` (and clears the depth buffer).
  void Clear(Color color);
  // Copies what was drawn in `rect` (pixels, clipped) into `out` as RGBA8 rows bottom-up; returns the
  // number of pixels copied. An R8 texture reads as (r, 0, 0, 1).
  size_t ReadPixels(Rect rect, std::vector<uint8_t>& out);
  // Copies `rect` of what was drawn into `into` at (destX, destY) (the read-back into a picture).
  void ReadPixels(Rect rect, Texture& into, int destX = 0, int destY = 0);

  bool isRenderTexture() const override { return true; }

  /* RENDERER SIDE */
  // The framebuffer and depth buffer; the colour image is the Texture's gpu().
  detail::GpuHandle& target() const { return target_; }
  // CPU copy older than the GPU image (set when the GPU drew into it).
  bool gpuNewer = false;
  // CPU access for the renderer and the headless path.
  std::vector<uint8_t>& cpuPixels() { return pixels_; }

 private:
  RenderTexture() = default;
  int depthBits_ = 24;
  RenderTextureFormat format_ = RenderTextureFormat::RGBA32;
  mutable detail::GpuHandle target_;
};

}  // namespace engine
