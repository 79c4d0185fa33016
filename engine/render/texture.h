// Texture: RGBA8 pixels kept on the CPU (rows bottom-up, like the screen) and uploaded to the GPU lazily,
// only the changed part, the first time a frame draws it after a change. Made from PNG or SVG files, or
// from pixels in memory (a glyph atlas updates sub-rectangles). A picture loaded from a file and not changed
// since can let its CPU copy go (ReleasePixels: the renderer does once it holds the picture, a headless run
// right after loading); reading or changing its pixels decodes the file again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace engine {

enum class FilterMode { POINT, BILINEAR };
enum class TextureWrapMode { CLAMP, REPEAT };

namespace detail {
// The GPU side of a resource, owned by the renderer; meaningless without a GL context.
struct GpuHandle {
  uint32_t id = 0;
  uint32_t context = 0;   // the renderer's context generation the id belongs to
  uint64_t version = 0;   // content version uploaded
};
}  // namespace detail

class Texture {
 public:
  /* CREATION */
  // A texture of `width` x `height` pixels; `rgba` (width*height*4 bytes, rows bottom-up) or transparent black.
  static std::shared_ptr<Texture> Create(int width, int height, const uint8_t* rgba = nullptr);
  // A texture of one colour.
  static std::shared_ptr<Texture> Solid(int width, int height, Color color);
  // Decodes a PNG file; null with `error` set on failure.
  static std::shared_ptr<Texture> LoadPng(const std::string& file, std::string* error = nullptr);
  // Rasterises an SVG file at `width` x `height` pixels (0 and 0: the document's own size, times `scale`).
  static std::shared_ptr<Texture> LoadSvg(const std::string& file, int width = 0, int height = 0, float scale = 1.0f,
                                          std::string* error = nullptr);
  // The shared 1x1 white texture (what "no texture" draws with).
  static const std::shared_ptr<Texture>& White();
  virtual ~Texture();

  /* PIXELS */
  int width() const { return width_; }
  int height() const { return height_; }
  // The CPU copy, decoded again from the file when it was released.
  const std::vector<uint8_t>& pixels() const;
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Replaces a sub-rectangle with `rgba` (w*h*4 bytes, rows bottom-up); clipped to the texture.
  void SetPixels(int x, int y, int w, int h, const uint8_t* rgba);
  // Replaces every pixel (width*height*4 bytes).
  void SetPixels(const uint8_t* rgba);
  // Resizes, losing the content (filled transparent).
  void Resize(int width, int height);
  // Writes the pixels as a PNG file; returns "" or an error.
  std::string SavePng(const std::string& file) const;
  // Drops the CPU copy when the file it was loaded from can give it back (nothing changed it since). Returns
  // whether it was dropped; size, version and the GPU image stay.
  bool ReleasePixels();
  // Whether the CPU copy is in memory now.
  bool pixelsResident() const { return !pixels_.empty(); }
  // Bytes of CPU copies held by every live texture.
  static size_t ResidentPixelBytes();

  /* SAMPLING */
  FilterMode filterMode = FilterMode::BILINEAR;
  TextureWrapMode wrapMode = TextureWrapMode::CLAMP;
  // Resource path it was loaded from ("" when made in memory).
  std::string name;

  /* RENDERER SIDE */
  // Content version, bumped by every change; the dirty rectangle covers the changes since the last upload.
  uint64_t version() const { return version_; }
  bool TakeDirtyRect(int& x, int& y, int& w, int& h);
  detail::GpuHandle& gpu() const { return gpu_; }
  // True for a RenderTexture (its GPU image is drawn into, not uploaded).
  virtual bool isRenderTexture() const { return false; }

 protected:
  Texture() = default;
  void MarkDirty(int x, int y, int w, int h);
  // Replaces the CPU copy, keeping the count of resident bytes.
  void StorePixels(std::vector<uint8_t> pixels) const;

  int width_ = 0, height_ = 0;
  mutable std::vector<uint8_t> pixels_;
  // The file a released copy is decoded from again, and the content version that matches it.
  std::string sourceFile_;
  bool sourceSvg_ = false;
  uint64_t sourceVersion_ = 0;
  uint64_t version_ = 1;
  int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // empty when x0 >= x1
  mutable detail::GpuHandle gpu_;
};

// Writes RGBA8 pixels (rows bottom-up) as a PNG file; returns "" or an error.
std::string WritePng(const std::string& file, int width, int height, const uint8_t* rgba);

}  // namespace engine
