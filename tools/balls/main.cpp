// The ball picture generator: writes the 50 ball levels' 2D pictures (Skin/ball_<n>.svg, drawn by board balls,
// store rows and the quick-buy button) and the textures of the 3D balls (Balls/ball_<n>.svg), plus the board's
// own sprites (Board/*.svg), into the generated-assets directory given as the first argument.
//
// The pictures the board screen draws are then packed into sheets (Sheets/*.png): the board's sprites with the
// board HUD's pictures and task icons (the SVG files of ui/board/ and Tasks/ in the assets folder given as the second
// argument), the wheel's, the check-in day cards' (also drawn by the run scene's promotion screen, which should not
// load the board's sheet for them), and the ball pictures ten levels a sheet. Each picture keeps its path: its
// "<path>.sprite.json" names its sheet and rectangle, so that the images of one sheet draw in one call.
//
// Neighbouring levels differ at a glance: the hue walks the colour wheel by the golden angle, the pattern
// (plain, stripes, dots, stars, rings) changes every two levels, an accessory changes every five, the ball
// gains a glow from level 26 on, and every ball carries its number.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "tools/ui_kit/sheet_png.h"

namespace {

constexpr int kLevels = 50;

struct Rgb {
  double r, g, b;
};

Rgb Hsl(double h, double s, double l) {
  h = std::fmod(h, 360.0);
  if (h < 0) h += 360;
  const double c = (1 - std::fabs(2 * l - 1)) * s;
  const double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
  const double m = l - c / 2;
  double r = 0, g = 0, b = 0;
  if (h < 60) r = c, g = x;
  else if (h < 120) r = x, g = c;
  else if (h < 180) g = c, b = x;
  else if (h < 240) g = x, b = c;
  else if (h < 300) r = x, b = c;
  else r = c, b = x;
  return {r + m, g + m, b + m};
}

std::string Hex(Rgb c) {
  auto ch = [](double v) { return static_cast<int>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b));
  return buf;
}

// The look of one level.
struct Look {
  int level;
  double hue;
  int pattern;    // 0 plain, 1 stripes, 2 dots, 3 stars, 4 rings
  int accessory;  // 0 none, then one per five levels
  double glow;    // 0 none .. 1 strongest
  std::string base, light, rim, deep, accent;
};

Look LookOf(int level) {
  Look k;
  k.level = level;
  k.hue = std::fmod(8 + (level - 1) * 137.508, 360.0);
  k.pattern = ((level - 1) / 2) % 5;
  k.accessory = (level - 1) / 5;
  k.glow = level >= 26 ? std::fmin(1.0, (level - 25) / 25.0 + 0.25) : 0.0;
  const double sat = 0.78;
  k.base = Hex(Hsl(k.hue, sat, 0.60));
  k.light = Hex(Hsl(k.hue, sat, 0.80));
  k.rim = Hex(Hsl(k.hue, sat * 0.9, 0.40));
  k.deep = Hex(Hsl(k.hue, sat * 0.9, 0.30));
  // The pattern colour: white on dark hues, the deep shade on light ones.
  const Rgb b = Hsl(k.hue, sat, 0.60);
  const double luma = 0.299 * b.r + 0.587 * b.g + 0.114 * b.b;
  k.accent = luma > 0.62 ? Hex(Hsl(k.hue, sat, 0.36)) : "#FFFFFF";
  return k;
}

std::string Star(double cx, double cy, double r, double rot) {
  std::ostringstream s;
  s << "<polygon points=\"";
  for (int i = 0; i < 10; ++i) {
    const double a = (rot - 90 + i * 36) * M_PI / 180;
    const double rr = i % 2 ? r * 0.45 : r;
    s << cx + rr * std::cos(a) << "," << cy + rr * std::sin(a) << (i < 9 ? " " : "");
  }
  s << "\"/>";
  return s.str();
}

// The pattern inside a ball of radius r centred at (cx, cy), clipped by the caller.
std::string Pattern(const Look& k, double cx, double cy, double r) {
  std::ostringstream s;
  s << "<g fill=\"" << k.accent << "\" stroke=\"" << k.accent << "\" opacity=\"0.55\">";
  switch (k.pattern) {
    case 1:  // diagonal stripes
      for (int i = -3; i <= 3; ++i)
        s << "<rect x=\"" << cx - 2 * r << "\" y=\"" << cy + i * r * 0.42 - r * 0.1 << "\" width=\"" << 4 * r
          << "\" height=\"" << r * 0.2 << "\" stroke=\"none\" transform=\"rotate(-30 " << cx << " " << cy
          << ")\"/>";
      break;
    case 2:  // dots
      for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x) {
          const double px = cx + x * r * 0.46 + (y % 2 ? r * 0.23 : 0), py = cy + y * r * 0.42;
          s << "<circle cx=\"" << px << "\" cy=\"" << py << "\" r=\"" << r * 0.11 << "\" stroke=\"none\"/>";
        }
      break;
    case 3:  // stars
      for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
          if (x || y) s << Star(cx + x * r * 0.66, cy + y * r * 0.62, r * 0.2, 12.0 * (x + 2 * y));
      break;
    case 4:  // rings
      for (int i = 1; i <= 3; ++i)
        s << "<circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << r * (0.32 + 0.24 * i)
          << "\" fill=\"none\" stroke-width=\"" << r * 0.09 << "\"/>";
      break;
    default:
      break;
  }
  s << "</g>";
  return s.str();
}

// An accessory on top of a ball of radius r centred at (cx, cy).
std::string Accessory(const Look& k, double cx, double cy, double r) {
  const double top = cy - r;
  std::ostringstream s;
  const std::string gold = "fill=\"#FFC83D\" stroke=\"#E08E00\" stroke-width=\"5\" stroke-linejoin=\"round\"";
  switch (k.accessory) {
    case 1:  // sprout
      s << "<path d=\"M" << cx << " " << top + 6 << " q-4 -22 -2 -30\" fill=\"none\" stroke=\"#1E9E55\" "
        << "stroke-width=\"7\" stroke-linecap=\"round\"/>"
        << "<ellipse cx=\"" << cx - 16 << "\" cy=\"" << top - 26 << "\" rx=\"16\" ry=\"9\" fill=\"#2ECC71\" "
        << "stroke=\"#1E9E55\" stroke-width=\"4\" transform=\"rotate(-25 " << cx - 16 << " " << top - 26 << ")\"/>"
        << "<ellipse cx=\"" << cx + 14 << "\" cy=\"" << top - 30 << "\" rx=\"14\" ry=\"8\" fill=\"#2ECC71\" "
        << "stroke=\"#1E9E55\" stroke-width=\"4\" transform=\"rotate(30 " << cx + 14 << " " << top - 30 << ")\"/>";
      break;
    case 2:  // bow
      s << "<g fill=\"#FF5A5F\" stroke=\"#C9353A\" stroke-width=\"5\" stroke-linejoin=\"round\">"
        << "<path d=\"M" << cx << " " << top + 8 << " l-34 -18 v36 z\"/><path d=\"M" << cx << " " << top + 8
        << " l34 -18 v36 z\"/><circle cx=\"" << cx << "\" cy=\"" << top + 8 << "\" r=\"10\"/></g>";
      break;
    case 3:  // ears
      for (int side : {-1, 1})
        s << "<ellipse cx=\"" << cx + side * r * 0.55 << "\" cy=\"" << top + r * 0.12 << "\" rx=\"22\" ry=\"30\" "
          << "fill=\"" << k.base << "\" stroke=\"" << k.rim << "\" stroke-width=\"6\" transform=\"rotate("
          << side * 25 << " " << cx + side * r * 0.55 << " " << top + r * 0.12 << ")\"/>";
      break;
    case 4:  // party hat
      s << "<path d=\"M" << cx - 28 << " " << top + 12 << " L" << cx << " " << top - 34 << " L" << cx + 28 << " "
        << top + 12 << " z\" fill=\"#29B6F6\" stroke=\"#0A86C2\" stroke-width=\"5\" stroke-linejoin=\"round\"/>"
        << "<circle cx=\"" << cx << "\" cy=\"" << top - 36 << "\" r=\"9\" fill=\"#FFFFFF\" stroke=\"#0A86C2\" "
        << "stroke-width=\"4\"/>";
      break;
    case 5:  // crown
      s << "<polygon points=\"" << cx - 36 << "," << top + 10 << " " << cx - 40 << "," << top - 26 << " " << cx - 18
        << "," << top - 8 << " " << cx << "," << top - 34 << " " << cx + 18 << "," << top - 8 << " " << cx + 40 << ","
        << top - 26 << " " << cx + 36 << "," << top + 10 << "\" " << gold << "/>";
      break;
    case 6:  // halo
      s << "<ellipse cx=\"" << cx << "\" cy=\"" << top - 16 << "\" rx=\"46\" ry=\"13\" fill=\"none\" "
        << "stroke=\"#FFE27A\" stroke-width=\"10\"/><ellipse cx=\"" << cx << "\" cy=\"" << top - 16
        << "\" rx=\"46\" ry=\"13\" fill=\"none\" stroke=\"#E0B43A\" stroke-width=\"3\"/>";
      break;
    case 7:  // horns
      for (int side : {-1, 1})
        s << "<path d=\"M" << cx + side * 22 << " " << top + 14 << " q" << side * 10 << " -40 " << side * 40
          << " -46 q" << -side * 8 << " 26 " << -side * 12 << " 50 z\" fill=\"#FFF4E0\" stroke=\"#23344D\" "
          << "stroke-width=\"5\" stroke-linejoin=\"round\"/>";
      break;
    case 8:  // wings
      for (int side : {-1, 1})
        s << "<path d=\"M" << cx + side * r * 0.7 << " " << cy - 6 << " q" << side * 30 << " -44 " << side * 46
          << " -22 q" << -side * 6 << " 8 " << -side * 10 << " 12 q" << side * 8 << " 6 " << side * 6 << " 16 q"
          << -side * 18 << " 6 " << -side * 40 << " 8 z\" fill=\"#FFFFFF\" stroke=\"#8EC5FF\" stroke-width=\"5\" "
          << "stroke-linejoin=\"round\"/>";
      break;
    case 9:  // star crown
      s << "<polygon points=\"" << cx - 40 << "," << top + 10 << " " << cx - 44 << "," << top - 22 << " " << cx + 44
        << "," << top - 22 << " " << cx + 40 << "," << top + 10 << "\" " << gold << "/>"
        << "<g fill=\"#FFFFFF\" stroke=\"#E08E00\" stroke-width=\"3\">" << Star(cx, top - 30, 19, 0) << "</g>";
      break;
    default:
      break;
  }
  return s.str();
}

std::string Number(int level, double cx, double cy, double r, const std::string& ink) {
  std::ostringstream s;
  s << "<circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << r << "\" fill=\"#FFFFFF\" stroke=\"" << ink
    << "\" stroke-opacity=\"0.35\" stroke-width=\"4\"/>"
    << "<text x=\"" << cx << "\" y=\"" << cy + r * 0.38 << "\" font-size=\"" << (level >= 10 ? r * 1.0 : r * 1.15)
    << "\" text-anchor=\"middle\" fill=\"#23344D\">" << level << "</text>";
  return s.str();
}

// The board ball: 256 x 256, ball radius 84 (room for glow and accessory).
std::string SkinSvg(const Look& k) {
  const double cx = 128, cy = 138, r = 84;
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\" "
    << "font-family=\"Noto Sans, DejaVu Sans, sans-serif\" font-weight=\"bold\">"
    << "<defs><radialGradient id=\"b\" cx=\"0.36\" cy=\"0.3\" r=\"0.8\"><stop offset=\"0\" stop-color=\"#FFFFFF\"/>"
    << "<stop offset=\"0.2\" stop-color=\"" << k.light << "\"/><stop offset=\"0.55\" stop-color=\"" << k.base
    << "\"/><stop offset=\"1\" stop-color=\"" << k.rim << "\"/></radialGradient>"
    << "<radialGradient id=\"g\"><stop offset=\"0.55\" stop-color=\"" << k.light << "\" stop-opacity=\""
    << 0.9 * k.glow << "\"/><stop offset=\"1\" stop-color=\"" << k.light << "\" stop-opacity=\"0\"/></radialGradient>"
    << "<clipPath id=\"c\"><circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << r << "\"/></clipPath></defs>";
  if (k.glow > 0) s << "<circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << r + 30 + 14 * k.glow << "\" fill=\"url(#g)\"/>";
  if (k.accessory == 8) s << Accessory(k, cx, cy, r);  // wings sit behind the ball
  s << "<circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << r << "\" fill=\"url(#b)\"/>"
    << "<g clip-path=\"url(#c)\">" << Pattern(k, cx, cy, r) << "</g>"
    << "<circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << r - 3 << "\" fill=\"none\" stroke=\"" << k.deep
    << "\" stroke-width=\"6\" stroke-opacity=\"0.55\"/>"
    << "<ellipse cx=\"" << cx - 30 << "\" cy=\"" << cy - 46 << "\" rx=\"26\" ry=\"14\" fill=\"#FFFFFF\" "
    << "fill-opacity=\"0.7\" transform=\"rotate(-30 " << cx - 30 << " " << cy - 46 << ")\"/>"
    << Number(k.level, cx, cy + 12, 34, k.deep);
  if (k.accessory != 8) s << Accessory(k, cx, cy, r);
  if (k.glow >= 0.5)
    s << "<g fill=\"#FFFFFF\">" << Star(cx + r * 0.9, cy - r * 0.75, 11, 0) << Star(cx - r * 0.95, cy + r * 0.45, 8, 20)
      << "</g>";
  s << "</svg>\n";
  return s.str();
}

// The 3D ball's texture: 512 x 256, wrapped once around the sphere; the number sits front and back.
std::string TextureSvg(const Look& k) {
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"256\" viewBox=\"0 0 512 256\" "
    << "font-family=\"Noto Sans, DejaVu Sans, sans-serif\" font-weight=\"bold\">"
    << "<defs><linearGradient id=\"v\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" << k.light
    << "\"/><stop offset=\"0.5\" stop-color=\"" << k.base << "\"/><stop offset=\"1\" stop-color=\"" << k.rim
    << "\"/></linearGradient></defs><rect width=\"512\" height=\"256\" fill=\"url(#v)\"/>";
  s << "<g fill=\"" << k.accent << "\" stroke=\"" << k.accent << "\" opacity=\"0.55\">";
  switch (k.pattern) {
    case 1:
      for (int i = 0; i < 8; ++i)
        s << "<rect x=\"" << i * 64 - 32 << "\" y=\"-20\" width=\"22\" height=\"300\" stroke=\"none\" "
          << "transform=\"skewX(-20)\"/>";
      break;
    case 2:
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 12; ++x)
          s << "<circle cx=\"" << x * 44 + (y % 2 ? 22 : 0) << "\" cy=\"" << 24 + y * 52 << "\" r=\"9\" stroke=\"none\"/>";
      break;
    case 3:
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) s << Star(x * 64 + (y % 2 ? 32 : 0) + 16, 40 + y * 88, 16, x * 10.0);
      break;
    case 4:
      for (int i = 0; i < 4; ++i)
        s << "<rect x=\"0\" y=\"" << 34 + i * 56 << "\" width=\"512\" height=\"12\" stroke=\"none\"/>";
      break;
    default:
      break;
  }
  s << "</g>";
  for (double x : {128.0, 384.0}) s << Number(k.level, x, 128, 40, k.deep);
  if (k.glow > 0)
    s << "<rect width=\"512\" height=\"256\" fill=\"#FFFFFF\" fill-opacity=\"" << 0.18 * k.glow << "\"/>";
  s << "</svg>\n";
  return s.str();
}

const char* const kBoardSprites[][2] = {
    {"pad",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"232\" height=\"212\" viewBox=\"0 0 232 212\">"
     "<rect x=\"6\" y=\"18\" width=\"220\" height=\"190\" rx=\"44\" fill=\"#E8C9A0\"/>"
     "<rect x=\"6\" y=\"4\" width=\"220\" height=\"190\" rx=\"44\" fill=\"#FFFFFF\"/>"
     "<rect x=\"22\" y=\"18\" width=\"188\" height=\"162\" rx=\"34\" fill=\"#FFF6EA\"/></svg>\n"},
    {"badge",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"76\" height=\"76\" viewBox=\"0 0 76 76\">"
     "<circle cx=\"38\" cy=\"38\" r=\"34\" fill=\"#23344D\" stroke=\"#FFFFFF\" stroke-width=\"5\"/></svg>\n"},
    {"shadow",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"150\" height=\"40\" viewBox=\"0 0 150 40\">"
     "<ellipse cx=\"75\" cy=\"20\" rx=\"70\" ry=\"16\" fill=\"#23344D\" fill-opacity=\"0.2\"/></svg>\n"},
    {"bin",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"176\" height=\"176\" viewBox=\"0 0 176 176\">"
     "<circle cx=\"88\" cy=\"96\" r=\"78\" fill=\"#C9353A\"/><circle cx=\"88\" cy=\"86\" r=\"78\" fill=\"#FF5A5F\"/>"
     "<rect x=\"52\" y=\"62\" width=\"72\" height=\"76\" rx=\"12\" fill=\"#FFFFFF\"/>"
     "<rect x=\"42\" y=\"46\" width=\"92\" height=\"16\" rx=\"8\" fill=\"#FFFFFF\"/>"
     "<rect x=\"74\" y=\"36\" width=\"28\" height=\"14\" rx=\"6\" fill=\"#FFFFFF\"/>"
     "<rect x=\"68\" y=\"76\" width=\"8\" height=\"48\" rx=\"4\" fill=\"#FF5A5F\"/>"
     "<rect x=\"84\" y=\"76\" width=\"8\" height=\"48\" rx=\"4\" fill=\"#FF5A5F\"/>"
     "<rect x=\"100\" y=\"76\" width=\"8\" height=\"48\" rx=\"4\" fill=\"#FF5A5F\"/></svg>\n"},
    {"box_small",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"190\" height=\"190\" viewBox=\"0 0 190 190\">"
     "<rect x=\"28\" y=\"78\" width=\"134\" height=\"96\" rx=\"14\" fill=\"#FF9A8B\" stroke=\"#E0605A\" stroke-width=\"8\"/>"
     "<rect x=\"18\" y=\"56\" width=\"154\" height=\"34\" rx=\"12\" fill=\"#FF9A8B\" stroke=\"#E0605A\" stroke-width=\"8\"/>"
     "<rect x=\"82\" y=\"56\" width=\"26\" height=\"118\" fill=\"#FFC83D\" stroke=\"#E08E00\" stroke-width=\"6\"/>"
     "<path d=\"M95 56 q-40 -44 -52 -10 q10 14 52 10 z M95 56 q40 -44 52 -10 q-10 14 -52 10 z\" fill=\"#FFC83D\" "
     "stroke=\"#E08E00\" stroke-width=\"6\" stroke-linejoin=\"round\"/></svg>\n"},
    {"box_big",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"220\" height=\"220\" viewBox=\"0 0 220 220\">"
     "<circle cx=\"110\" cy=\"120\" r=\"100\" fill=\"#FFE27A\" fill-opacity=\"0.45\"/>"
     "<rect x=\"30\" y=\"92\" width=\"160\" height=\"110\" rx=\"16\" fill=\"#A25BFF\" stroke=\"#7434D1\" stroke-width=\"9\"/>"
     "<rect x=\"18\" y=\"66\" width=\"184\" height=\"40\" rx=\"14\" fill=\"#A25BFF\" stroke=\"#7434D1\" stroke-width=\"9\"/>"
     "<rect x=\"95\" y=\"66\" width=\"30\" height=\"136\" fill=\"#FFC83D\" stroke=\"#E08E00\" stroke-width=\"7\"/>"
     "<path d=\"M110 66 q-48 -52 -62 -12 q12 16 62 12 z M110 66 q48 -52 62 -12 q-12 16 -62 12 z\" fill=\"#FFC83D\" "
     "stroke=\"#E08E00\" stroke-width=\"7\" stroke-linejoin=\"round\"/>"
     "<polygon points=\"180,24 185,38 199,40 188,49 192,63 180,55 168,63 172,49 161,40 175,38\" fill=\"#FFFFFF\"/>"
     "</svg>\n"},
};

// Writes the SVG and, next to it, its picture as a PNG at its own size; the picture is kept for the sheets.
bool Write(const std::filesystem::path& path, const std::string& text, sheet::Picture* picture = nullptr) {
  std::filesystem::create_directories(path.parent_path());
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) return false;
  }
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (!handle) {
    std::fprintf(stderr, "ball_generator: %s: %s\n", path.c_str(), error ? error->message : "bad SVG");
    if (error) g_error_free(error);
    return false;
  }
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) w = h = 256;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, w, h};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  if (error) g_error_free(error);
  cairo_destroy(cr);
  std::filesystem::path png = path;
  png.replace_extension(".png");
  const bool written = drawn && cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS;
  if (written && picture) *picture = sheet::FromSurface(surface);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return written;
}

// One picture on a sheet: its resource path (no extension) and its pixels.
struct SheetPicture {
  std::string path;
  sheet::Picture picture;
};

// Packs `pictures` onto the sheet `name` (a resource path, written as <root>/<name>.png) `width` pixels wide and
// points each picture's settings at its rectangle (pixels, lower-left origin).
bool WriteSheet(const std::filesystem::path& root, const std::string& name, const std::vector<SheetPicture>& pictures,
                int width) {
  constexpr int kPad = 4;  // two pixels of each neighbour's repeated edge
  std::vector<std::pair<int, int>> sizes;
  for (const auto& p : pictures) sizes.emplace_back(p.picture.width, p.picture.height);
  std::vector<sheet::Place> places;
  sheet::Picture page;
  page.width = width;
  page.height = sheet::Pack(sizes, width, kPad, places);
  page.rgba.assign(static_cast<size_t>(page.width) * page.height * 4, 0);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const sheet::Picture& p = pictures[i].picture;
    if (places[i].x + p.width + kPad > width) {
      std::fprintf(stderr, "ball_generator: %s is wider than its sheet %s\n", pictures[i].path.c_str(), name.c_str());
      return false;
    }
    sheet::Blit(page, p, places[i].x, places[i].y, kPad / 2);
    std::filesystem::create_directories((root / pictures[i].path).parent_path());
    std::ofstream meta(root / (pictures[i].path + ".sprite.json"), std::ios::binary);
    meta << "{\"atlas\": \"" << name << "\", \"rect\": [" << places[i].x << ", "
         << page.height - places[i].y - p.height << ", " << p.width << ", " << p.height << "]}\n";
    if (!meta) return false;
  }
  std::filesystem::create_directories((root / name).parent_path());
  const std::string error = sheet::WritePng((root / (name + ".png")).string(), page);
  if (!error.empty()) std::fprintf(stderr, "ball_generator: %s\n", error.c_str());
  return error.empty();
}

// The sheet of an SVG picture of the assets, by its file name.
std::string SheetOf(const std::string& stem) {
  if (stem.rfind("wheel-", 0) == 0) return "Sheets/wheel";
  if (stem.rfind("day-", 0) == 0) return "Sheets/days";
  return "Sheets/board";
}

// The SVG pictures of an assets folder (`prefix` is its resource path), rasterised at their own size, added to
// their sheets' lists.
bool ReadPictures(const std::filesystem::path& folder, const std::string& prefix,
                  std::map<std::string, std::vector<SheetPicture>>& sheets) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    SheetPicture p{prefix + "/" + file.stem().string(), {}};
    std::string error;
    if (!in || !sheet::Rasterise(text.str(), p.picture, error)) {
      std::fprintf(stderr, "ball_generator: %s: %s\n", file.c_str(), error.c_str());
      return false;
    }
    sheets[SheetOf(file.stem().string())].push_back(std::move(p));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: ball_generator OUTPUT_DIR [ASSETS_DIR]\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  bool ok = true;
  std::vector<SheetPicture> balls;
  std::map<std::string, std::vector<SheetPicture>> sheets;
  for (int level = 1; level <= kLevels; ++level) {
    const Look k = LookOf(level);
    const std::string name = "ball_" + std::to_string(level);
    SheetPicture skin{"Skin/" + name, {}};
    ok &= Write(root / "Skin" / (name + ".svg"), SkinSvg(k), &skin.picture);
    ok &= Write(root / "Balls" / (name + ".svg"), TextureSvg(k));
    balls.push_back(std::move(skin));
  }
  for (const auto& sprite : kBoardSprites) {
    SheetPicture p{std::string("Board/") + sprite[0], {}};
    ok &= Write(root / "Board" / (std::string(sprite[0]) + ".svg"), sprite[1], &p.picture);
    sheets["Sheets/board"].push_back(std::move(p));
  }
  if (ok && argc == 3) {
    const std::filesystem::path assets = argv[2];
    ok &= ReadPictures(assets / "ui" / "board", "ui/board", sheets);
    ok &= ReadPictures(assets / "Tasks", "Tasks", sheets);
    // The two day cards side by side; the board's and the wheel's pictures on sheets 1024 wide.
    for (const auto& [name, pictures] : sheets)
      ok &= ok && WriteSheet(root, name, pictures, name == "Sheets/days" ? 2 * (200 + 4) + 4 : 1024);
    for (int first = 0; ok && first < kLevels; first += 10) {
      const std::vector<SheetPicture> ten(balls.begin() + first, balls.begin() + std::min(first + 10, kLevels));
      ok &= WriteSheet(root, "Sheets/balls_" + std::to_string(first / 10 + 1), ten, 5 * (256 + 4) + 4);
    }
  }
  if (!ok) {
    std::fprintf(stderr, "ball_generator: could not write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
