#include "engine/render/render_texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/gpu_queue.h"
#include "engine/render/graphics.h"
#include "engine/render/render_device.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<RenderTexture>>& Pool() {
  static auto* pool = new std::vector<std::shared_ptr<RenderTexture>>();  // outlives static resources
  return *pool;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

size_t blits = 0;

}  // namespace

namespace RenderDevices {
namespace {
RenderDevice* current = nullptr;
}
RenderDevice* Current() { return current; }
void SetCurrent(RenderDevice* device) { current = device; }
}  // namespace RenderDevices

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, RenderTextureFormat format) {
  auto t = std::shared_ptr<RenderTexture>(new RenderTexture());
  t->Resize(std::clamp(width, 1, 8192), std::clamp(height, 1, 8192));
  t->depthBits_ = depthBits <= 0 ? 0 : depthBits <= 16 ? 16 : 24;
  t->format_ = format;
  if (format == RenderTextureFormat::R8)
    for (size_t i = 3; i < t->pixels_.size(); i += 4) t->pixels_[i] = 255;
  return t;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits,
                                                           RenderTextureFormat format) {
  auto& pool = Pool();
  const int depth = depthBits <= 0 ? 0 : depthBits <= 16 ? 16 : 24;
  for (size_t i = 0; i < pool.size(); ++i) {
    const auto& t = pool[i];
    if (t->width() == width && t->height() == height && t->depthBits_ == depth && t->format_ == format) {
      auto found = pool[i];
      pool.erase(pool.begin() + static_cast<long>(i));
      return found;
    }
  }
  return Create(width, height, depthBits, format);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return;
  auto& pool = Pool();
  if (std::find(pool.begin(), pool.end(), texture) == pool.end()) pool.push_back(texture);
  if (pool.size() > 32) pool.erase(pool.begin());
}

void RenderTexture::ClearTemporaryPool() { Pool().clear(); }

RenderTexture::~RenderTexture() { detail::ReleaseGpu(detail::GpuKind::RENDER_TARGET, target_); }

void RenderTexture::Clear(Color color) {
  if (RenderDevice* device = RenderDevices::Current()) {
    device->Clear(*this, color);
    return;
  }
  if (format_ == RenderTextureFormat::R8) color = {color.r, 0, 0, 1};
  const uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
  MarkDirty(0, 0, width_, height_);
}

size_t RenderTexture::ReadPixels(Rect rect, std::vector<uint8_t>& out) {
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
  const int x1 = std::min(width_, static_cast<int>(std::floor(rect.x + rect.width)));
  const int y1 = std::min(height_, static_cast<int>(std::floor(rect.y + rect.height)));
  out.clear();
  if (x0 >= x1 || y0 >= y1) return 0;
  const int w = x1 - x0, h = y1 - y0;
  out.resize(static_cast<size_t>(w) * h * 4);
  if (gpuNewer) {
    if (RenderDevice* device = RenderDevices::Current()) {
      // Bring the whole CPU copy up to date so pixels() and later reads agree with the GPU.
      if (device->ReadPixels(*this, 0, 0, width_, height_, pixels_.data())) gpuNewer = false;
    }
  }
  for (int row = 0; row < h; ++row)
    std::memcpy(&out[static_cast<size_t>(row) * w * 4], &pixels_[(static_cast<size_t>(y0 + row) * width_ + x0) * 4],
                static_cast<size_t>(w) * 4);
  if (format_ == RenderTextureFormat::R8)
    for (size_t i = 0; i < out.size(); i += 4) {
      out[i + 1] = out[i + 2] = 0;
      out[i + 3] = 255;
    }
  return static_cast<size_t>(w) * h;
}

void RenderTexture::ReadPixels(Rect rect, Texture& into, int destX, int destY) {
  std::vector<uint8_t> px;
  const size_t n = ReadPixels(rect, px);
  if (n == 0) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
  const int w = std::min(width_, static_cast<int>(std::floor(rect.x + rect.width))) - x0;
  into.SetPixels(destX, destY, w, static_cast<int>(n / w), px.data());
}

void Graphics::Blit(const Texture* source, RenderTexture& destination, const Material* material, int pass) {
  ++blits;
  if (RenderDevice* device = RenderDevices::Current()) {
    device->Blit(source, destination, material, pass);
    destination.gpuNewer = true;
    return;
  }
  if (!source || source == &destination) return;
  // Headless: a nearest-pixel copy of the source's CPU image.
  std::vector<uint8_t>& dst = destination.cpuPixels();
  const std::vector<uint8_t>& src = source->pixels();
  const int dw = destination.width(), dh = destination.height(), sw = source->width(), sh = source->height();
  const bool r8 = destination.format() == RenderTextureFormat::R8;
  for (int y = 0; y < dh; ++y) {
    const int sy = std::min(sh - 1, y * sh / dh);
    for (int x = 0; x < dw; ++x) {
      const int sx = std::min(sw - 1, x * sw / dw);
      const uint8_t* s = &src[(static_cast<size_t>(sy) * sw + sx) * 4];
      uint8_t* d = &dst[(static_cast<size_t>(y) * dw + x) * 4];
      d[0] = s[0];
      d[1] = r8 ? 0 : s[1];
      d[2] = r8 ? 0 : s[2];
      d[3] = r8 ? 255 : s[3];
    }
  }
}

size_t Graphics::blitCount() { return blits; }

}  // namespace engine
