// Pictures for the build's sprite sheets: SVG rasterised with librsvg at its own size, pictures packed onto one
// sheet, and PNGs written for a fast start (no row filters and light compression decode about four times faster
// than the usual adaptive filtering, for a file a sixth larger).
#pragma once

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace sheet {

// RGBA8 with straight alpha, rows top-down.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// The pixels of a cairo ARGB32 surface, un-premultiplied the way cairo's own PNG writer does it.
inline Picture FromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Picture p;
  p.width = cairo_image_surface_get_width(surface);
  p.height = cairo_image_surface_get_height(surface);
  p.rgba.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < p.height; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* dst = &p.rgba[static_cast<size_t>(y) * p.width * 4];
    for (int x = 0; x < p.width; ++x) {
      const uint32_t v = src[x], a = v >> 24;
      if (a == 0) continue;
      dst[x * 4 + 0] = static_cast<uint8_t>((((v >> 16) & 0xFF) * 255 + a / 2) / a);
      dst[x * 4 + 1] = static_cast<uint8_t>((((v >> 8) & 0xFF) * 255 + a / 2) / a);
      dst[x * 4 + 2] = static_cast<uint8_t>(((v & 0xFF) * 255 + a / 2) / a);
      dst[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
  return p;
}

// Rasterises SVG text at the document's own size (its viewBox when it has no size, else 100 x 100).
inline bool Rasterise(const std::string& svg, Picture& out, std::string& error) {
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
  if (!handle) {
    error = gerror ? gerror->message : "bad SVG";
    if (gerror) g_error_free(gerror);
    return false;
  }
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength lw, lh;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
    w = hasViewBox ? viewBox.width : 0;
    h = hasViewBox ? viewBox.height : 0;
  }
  if (w <= 0 || h <= 0) w = h = 100;
  const int width = std::clamp(static_cast<int>(std::lround(w)), 1, 8192);
  const int height = std::clamp(static_cast<int>(std::lround(h)), 1, 8192);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  if (drawn) out = FromSurface(surface);
  else error = gerror ? gerror->message : "cannot draw SVG";
  if (gerror) g_error_free(gerror);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return drawn;
}

// Copies `p` onto `sheet` with its top-left corner at (x, y) and repeats its edge pixels `pad` pixels outwards, so
// that filtering at the picture's edge reads what a texture of its own (clamped at the edge) would.
inline void Blit(Picture& sheet, const Picture& p, int x, int y, int pad) {
  for (int row = -pad; row < p.height + pad; ++row) {
    const int sy = std::clamp(row, 0, p.height - 1), dy = y + row;
    if (dy < 0 || dy >= sheet.height) continue;
    for (int col = -pad; col < p.width + pad; ++col) {
      const int sx = std::clamp(col, 0, p.width - 1), dx = x + col;
      if (dx < 0 || dx >= sheet.width) continue;
      std::memcpy(&sheet.rgba[(static_cast<size_t>(dy) * sheet.width + dx) * 4],
                  &p.rgba[(static_cast<size_t>(sy) * p.width + sx) * 4], 4);
    }
  }
}

// Writes an RGBA PNG without row filters at zlib level 3; "" or an error.
inline std::string WritePng(const std::string& file, const Picture& p) {
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return file + ": cannot write";
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return file + ": PNG write failed";
  }
  png_init_io(png, f);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, p.width, p.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < p.height; ++y)
    png_write_row(png, const_cast<png_bytep>(&p.rgba[static_cast<size_t>(y) * p.width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 ? "" : file + ": cannot write";
}

// Shelf packing, tallest first: the top-left corner of each picture (given by size) on a sheet `width` wide, each
// kept `pad` pixels from its neighbours and the sheet's edge; returns the sheet's height.
struct Place {
  int x = 0, y = 0;
};
inline int Pack(const std::vector<std::pair<int, int>>& sizes, int width, int pad, std::vector<Place>& places) {
  std::vector<size_t> order(sizes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
  places.assign(sizes.size(), {});
  int x = pad, y = pad, shelf = 0;
  for (size_t i : order) {
    const auto [w, h] = sizes[i];
    if (x > pad && x + w + pad > width) {
      x = pad;
      y += shelf + pad;
      shelf = 0;
    }
    places[i] = {x, y};
    x += w + pad;
    shelf = std::max(shelf, h);
  }
  return y + shelf + pad;
}

}  // namespace sheet
