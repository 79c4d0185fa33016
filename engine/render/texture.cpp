#include "engine/render/texture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <librsvg/rsvg.h>

#include "engine/core/log.h"
#include "engine/render/gpu_queue.h"

namespace engine {
namespace {

size_t residentBytes = 0;  // CPU copies of every live texture

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// libpng reports through these: errors unwind to the setjmp point, warnings are dropped.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Reads a whole PNG into RGBA8 rows bottom-up.
bool DecodePng(FILE* f, int& width, int& height, std::vector<uint8_t>& out, std::string& error) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    error = "not a valid PNG file";
    return false;
  }
  png_init_io(png, f);
#ifdef PNG_IGNORE_ADLER32
  // The chunk checksums still catch a damaged file; the zlib stream's own checksum costs a fifth of the decode.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "unsupported PNG size";
    return false;
  }
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_PALETTE)
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  out.assign(static_cast<size_t>(w) * h * 4, 0);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.data() + static_cast<size_t>(h - 1 - y) * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// Renders an SVG document into `width` x `height` RGBA8 pixels, rows bottom-up, straight alpha.
bool RenderSvg(RsvgHandle* handle, int width, int height, std::vector<uint8_t>& out, std::string& error) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* gerror = nullptr;
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (!ok) {
    error = gerror ? gerror->message : "cannot render SVG";
  } else {
    out.assign(static_cast<size_t>(width) * height * 4, 0);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
      const uint32_t* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      uint8_t* dst = &out[static_cast<size_t>(height - 1 - y) * width * 4];
      for (int x = 0; x < width; ++x) {
        const uint32_t p = src[x];  // premultiplied ARGB in native order
        const uint32_t a = p >> 24;
        uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a != 0 && a != 255) {
          r = std::min(255u, (r * 255 + a / 2) / a);
          g = std::min(255u, (g * 255 + a / 2) / a);
          b = std::min(255u, (b * 255 + a / 2) / a);
        }
        dst[x * 4 + 0] = static_cast<uint8_t>(r);
        dst[x * 4 + 1] = static_cast<uint8_t>(g);
        dst[x * 4 + 2] = static_cast<uint8_t>(b);
        dst[x * 4 + 3] = static_cast<uint8_t>(a);
      }
    }
  }
  if (gerror) g_error_free(gerror);
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, const uint8_t* rgba) {
  auto t = std::shared_ptr<Texture>(new Texture());
  t->Resize(std::max(width, 1), std::max(height, 1));
  if (rgba) t->SetPixels(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color) {
  auto t = Create(width, height);
  const uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (size_t i = 0; i < t->pixels_.size(); i += 4) std::memcpy(&t->pixels_[i], px, 4);
  return t;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = Solid(1, 1, Color::White());
  return white;
}

Texture::~Texture() {
  residentBytes -= pixels_.capacity();
  detail::ReleaseGpu(detail::GpuKind::TEXTURE, gpu_);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& file, std::string* error) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    SetError(error, file + ": cannot open");
    return nullptr;
  }
  unsigned char sig[8] = {};
  if (std::fread(sig, 1, 8, f) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
    std::fclose(f);
    SetError(error, file + ": not a PNG file");
    return nullptr;
  }
  std::rewind(f);
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  std::string why;
  const bool ok = DecodePng(f, w, h, px, why);
  std::fclose(f);
  if (!ok) {
    SetError(error, file + ": " + why);
    return nullptr;
  }
  auto t = std::shared_ptr<Texture>(new Texture());
  t->width_ = w;
  t->height_ = h;
  t->StorePixels(std::move(px));
  t->MarkDirty(0, 0, w, h);
  t->sourceFile_ = file;
  t->sourceVersion_ = t->version_;
  return t;
}

std::shared_ptr<Texture> Texture::LoadSvg(const std::string& file, int width, int height, float scale,
                                          std::string* error) {
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &gerror);
  if (!handle) {
    SetError(error, file + ": " + (gerror ? gerror->message : "cannot read SVG"));
    if (gerror) g_error_free(gerror);
    return nullptr;
  }
  double dw = 0, dh = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &dw, &dh) || dw <= 0 || dh <= 0) {
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength lw, lh;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
    if (hasViewBox) {
      dw = viewBox.width;
      dh = viewBox.height;
    }
  }
  if (dw <= 0 || dh <= 0) dw = dh = 100;
  if (width <= 0 && height <= 0) {
    if (!(scale > 0)) scale = 1.0f;
    width = static_cast<int>(std::lround(dw * scale));
    height = static_cast<int>(std::lround(dh * scale));
  } else if (width <= 0) {
    width = static_cast<int>(std::lround(dw * height / dh));
  } else if (height <= 0) {
    height = static_cast<int>(std::lround(dh * width / dw));
  }
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);

  std::vector<uint8_t> px;
  std::string why;
  std::shared_ptr<Texture> t;
  if (!RenderSvg(handle, width, height, px, why)) {
    SetError(error, file + ": " + why);
  } else {
    t = std::shared_ptr<Texture>(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->StorePixels(std::move(px));
    t->MarkDirty(0, 0, width, height);
    t->sourceFile_ = file;
    t->sourceSvg_ = true;
    t->sourceVersion_ = t->version_;
  }
  if (gerror) g_error_free(gerror);
  g_object_unref(handle);
  return t;
}

const std::vector<uint8_t>& Texture::pixels() const {
  if (!pixels_.empty() || sourceFile_.empty()) return pixels_;
  // Decoded again from its file; a file that changed or went away since gives a transparent picture.
  std::vector<uint8_t> px;
  std::string why;
  int w = 0, h = 0;
  if (sourceSvg_) {
    GError* gerror = nullptr;
    if (RsvgHandle* handle = rsvg_handle_new_from_file(sourceFile_.c_str(), &gerror)) {
      if (RenderSvg(handle, width_, height_, px, why)) w = width_, h = height_;
      g_object_unref(handle);
    } else {
      why = gerror ? gerror->message : "cannot read SVG";
    }
    if (gerror) g_error_free(gerror);
  } else if (FILE* f = std::fopen(sourceFile_.c_str(), "rb")) {
    if (!DecodePng(f, w, h, px, why)) w = h = 0;
    std::fclose(f);
  } else {
    why = "cannot open";
  }
  if (w != width_ || h != height_) {
    Log::Error(sourceFile_ + ": cannot decode the picture again (" + (why.empty() ? "its size changed" : why) + ")");
    px.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  }
  StorePixels(std::move(px));
  return pixels_;
}

bool Texture::ReleasePixels() {
  if (sourceFile_.empty() || version_ != sourceVersion_ || pixels_.empty()) return false;
  StorePixels({});
  return true;
}

size_t Texture::ResidentPixelBytes() { return residentBytes; }

void Texture::StorePixels(std::vector<uint8_t> pixels) const {
  residentBytes -= pixels_.capacity();
  pixels_ = std::move(pixels);
  residentBytes += pixels_.capacity();
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels();
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  MarkDirty(x, y, 1, 1);
}

void Texture::SetPixels(int x, int y, int w, int h, const uint8_t* rgba) {
  if (!rgba || w <= 0 || h <= 0) return;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  if (x0 >= x1 || y0 >= y1) return;
  pixels();
  for (int row = y0; row < y1; ++row) {
    const uint8_t* src = rgba + (static_cast<size_t>(row - y) * w + (x0 - x)) * 4;
    std::memcpy(&pixels_[(static_cast<size_t>(row) * width_ + x0) * 4], src, static_cast<size_t>(x1 - x0) * 4);
  }
  MarkDirty(x0, y0, x1 - x0, y1 - y0);
}

void Texture::SetPixels(const uint8_t* rgba) {
  if (!rgba) return;
  pixels();
  std::memcpy(pixels_.data(), rgba, pixels_.size());
  MarkDirty(0, 0, width_, height_);
}

void Texture::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  StorePixels(std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4, 0));
  sourceFile_.clear();
  // A new size needs a new GPU image: forget the uploaded one.
  detail::ReleaseGpu(detail::GpuKind::TEXTURE, gpu_);
  gpu_ = {};
  MarkDirty(0, 0, width_, height_);
}

void Texture::MarkDirty(int x, int y, int w, int h) {
  ++version_;
  if (dirtyX0_ >= dirtyX1_) {
    dirtyX0_ = x;
    dirtyY0_ = y;
    dirtyX1_ = x + w;
    dirtyY1_ = y + h;
  } else {
    dirtyX0_ = std::min(dirtyX0_, x);
    dirtyY0_ = std::min(dirtyY0_, y);
    dirtyX1_ = std::max(dirtyX1_, x + w);
    dirtyY1_ = std::max(dirtyY1_, y + h);
  }
}

bool Texture::TakeDirtyRect(int& x, int& y, int& w, int& h) {
  if (dirtyX0_ >= dirtyX1_) return false;
  x = dirtyX0_;
  y = dirtyY0_;
  w = dirtyX1_ - dirtyX0_;
  h = dirtyY1_ - dirtyY0_;
  dirtyX0_ = dirtyX1_ = 0;
  return true;
}

std::string Texture::SavePng(const std::string& file) const { return WritePng(file, width_, height_, pixels().data()); }

std::string WritePng(const std::string& file, int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return "nothing to write";
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return file + ": cannot write";
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return file + ": PNG write failed";
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = height - 1; y >= 0; --y)
    png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  const bool closed = std::fclose(f) == 0;
  return closed ? "" : file + ": cannot write";
}

}  // namespace engine
