#include "engine/ui/font.h"

#include <algorithm>

#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb.h>
#include <hb-ot.h>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/time/system_language.h"

namespace engine {

struct Font::Face {
  std::string file;
  int index = 0;
  uint32_t id = 0;
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  float upem = 1000.0f;
  std::map<int, FT_Size> sizes;
  // Whether left-to-right digit strings shape as their digits one by one (-1: not checked yet), and each
  // digit's glyph when they do (a number that changes every frame then needs no shaping).
  int digitsApart = -1;
  ShapedGlyph digits[10];
};

namespace {

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) Log::Error("font: FreeType failed to start");
    return l;
  }();
  return library;
}

// The game's faces, one bold family across scripts, then the older faces for whatever they lack. Missing
// files are skipped, so a machine without the Noto packages still draws with the older faces.
const char* const kFallbackFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",        // Latin, Cyrillic, Greek
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",  // Arabic
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",     // Chinese, Japanese, Korean
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};
constexpr int kCjkFile = 2;

// The CJK collection holds one face per region, in the order JP, KR, SC, TC: the one for the player's
// language draws its characters in the forms that language expects (the same regions the language files use).
int CjkFaceIndex() {
  const std::string language = SystemLanguage::Get();
  if (language == "ko") return 1;
  if (language == "zh") {
    const std::string region = SystemLanguage::Region();
    return region == "CN" || region == "SG" || region == "HANS" ? 2 : 3;
  }
  return 0;
}

std::vector<std::pair<std::string, int>> FallbackFaces() {
  std::vector<std::pair<std::string, int>> faces;
  for (const char* f : kFallbackFiles) faces.emplace_back(f, 0);
  faces[kCjkFile].second = CjkFaceIndex();
  return faces;
}

// Opened faces, shared between fonts; never closed (they live as long as the process).
std::shared_ptr<Font::Face> OpenFace(const std::string& file, int index) {
  static auto* cache = new std::map<std::string, std::shared_ptr<Font::Face>>();
  static uint32_t nextId = 1;
  const std::string key = file + "#" + std::to_string(index);
  if (auto it = cache->find(key); it != cache->end()) return it->second;
  std::shared_ptr<Font::Face> face;
  FT_Face ft = nullptr;
  if (Library() && FT_New_Face(Library(), file.c_str(), index, &ft) == 0) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (blob) {
      hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
      hb_blob_destroy(blob);
      face = std::make_shared<Font::Face>();
      face->file = file;
      face->index = index;
      face->id = nextId++;
      face->ft = ft;
      face->upem = static_cast<float>(hb_face_get_upem(hbFace));
      face->hb = hb_font_create(hbFace);
      hb_face_destroy(hbFace);
      hb_font_set_scale(face->hb, static_cast<int>(face->upem), static_cast<int>(face->upem));
    } else {
      FT_Done_Face(ft);
    }
  }
  if (!face) Log::Warning("font: cannot open " + file);
  (*cache)[key] = face;
  return face;
}

std::optional<std::string> SystemFontFile(const std::string& baseName) {
  namespace fs = std::filesystem;
  for (const char* root : {"/usr/share/fonts/truetype", "/usr/share/fonts/opentype"}) {
    std::error_code ec;
    for (const auto& dir : fs::directory_iterator(root, ec)) {
      if (!dir.is_directory(ec)) continue;
      for (const char* ext : {".ttf", ".otf", ".ttc"}) {
        const fs::path p = dir.path() / (baseName + ext);
        if (fs::exists(p, ec)) return p.string();
      }
    }
  }
  return std::nullopt;
}

hb_buffer_t* Buffer() {
  static hb_buffer_t* buffer = hb_buffer_create();
  return buffer;
}

const bool registered = (Resources::RegisterLoader<Font>([](const std::string& path) { return Font::Load(path); }), true);

}  // namespace

Font::~Font() = default;

std::shared_ptr<Font> Font::Make(const std::string& name, const std::vector<std::pair<std::string, int>>& files) {
  std::shared_ptr<Font> font(new Font());
  font->name_ = name;
  for (const auto& [file, index] : files) {
    bool duplicate = false;
    for (const auto& f : font->faces_) duplicate = duplicate || f->file == file;
    if (duplicate) continue;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) continue;
    if (auto face = OpenFace(file, index)) font->faces_.push_back(std::move(face));
  }
  if (font->faces_.empty()) return nullptr;
  hb_font_extents_t extents{};
  const Face& first = *font->faces_.front();
  if (hb_font_get_h_extents(first.hb, &extents)) {
    font->ascender_ = extents.ascender / first.upem;
    font->descender_ = extents.descender / first.upem;
    font->lineGap_ = extents.line_gap / first.upem;
  }
  return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  if (path.empty()) return Default();
  std::string file;
  if (auto found = Resources::FindFile(path, {".ttf", ".otf", ".ttc"})) {
    file = found->string();
  } else {
    const std::string base = std::filesystem::path(path).filename().string();
    auto system = SystemFontFile(base);
    if (!system) return nullptr;
    file = *system;
  }
  std::vector<std::pair<std::string, int>> files{{file, 0}};
  for (auto& f : FallbackFaces()) files.push_back(std::move(f));
  return Make(path, files);
}

std::shared_ptr<Font> Font::Default() {
  // One per CJK face, so that a language change (tests) gets its own.
  static auto* fonts = new std::map<int, std::shared_ptr<Font>>();
  // Every text without a font asks each frame: the language is read again only after it changed.
  static unsigned language = ~0u;
  static int cjk = 0;
  if (const unsigned g = SystemLanguage::Generation(); g != language) {
    cjk = CjkFaceIndex();
    language = g;
  }
  auto it = fonts->find(cjk);
  if (it == fonts->end()) it = fonts->emplace(cjk, Make("NotoSans", FallbackFaces())).first;
  return it->second;
}

bool Font::HasGlyph(int face, char32_t c) const {
  if (face < 0 || face >= faceCount()) return false;
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(faces_[face]->hb, c, &glyph) && glyph != 0;
}

int Font::FaceFor(char32_t c) const {
  uint32_t& slot = faceCache_[c & 1023u];
  if (slot != 0 && (slot >> 8) == c) return static_cast<int>(slot & 0xFFu) - 1;
  int face = 0;
  for (int i = 0; i < faceCount(); ++i)
    if (HasGlyph(i, c)) {
      face = i;
      break;
    }
  slot = (static_cast<uint32_t>(c) << 8) | static_cast<uint32_t>(face + 1);
  return face;
}

uint32_t Font::FaceId(int face) const { return faces_[face]->id; }
const std::string& Font::FaceFile(int face) const { return faces_[face]->file; }

namespace {

// HarfBuzz over one stretch of text, appending glyphs in visual order with clusters indexing `text`.
void ShapeDirect(const Font::Face& f, const char32_t* text, int length, int start, int count, bool rightToLeft,
                 uint32_t script, std::vector<ShapedGlyph>& out) {
  hb_buffer_t* buffer = Buffer();
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text), length, static_cast<unsigned>(start), count);
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, static_cast<hb_script_t>(script));
  hb_shape(f.hb, buffer, nullptr, 0);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
  const float k = 1.0f / f.upem;
  for (unsigned i = 0; i < n; ++i)
    out.push_back({info[i].codepoint, info[i].cluster, pos[i].x_advance * k, pos[i].x_offset * k, pos[i].y_offset * k});
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Whether `f` shapes left-to-right digit strings as their digits one by one: one glyph each, with no pair
// and neither run of the ten digits shaped otherwise. Checked once per face.
bool DigitsApart(Font::Face& f) {
  if (f.digitsApart >= 0) return f.digitsApart == 1;
  f.digitsApart = 0;
  std::vector<ShapedGlyph> g;
  for (int d = 0; d < 10; ++d) {
    const char32_t c = static_cast<char32_t>(U'0' + d);
    g.clear();
    ShapeDirect(f, &c, 1, 0, 1, false, HB_SCRIPT_LATIN, g);
    if (g.size() != 1 || g[0].glyph == 0) return false;
    f.digits[d] = g[0];
  }
  const auto apart = [&](const char32_t* s, int n) {
    g.clear();
    ShapeDirect(f, s, n, 0, n, false, HB_SCRIPT_LATIN, g);
    if (g.size() != static_cast<size_t>(n)) return false;
    for (int i = 0; i < n; ++i) {
      const ShapedGlyph& d = f.digits[s[i] - U'0'];
      if (g[i].glyph != d.glyph || g[i].cluster != static_cast<uint32_t>(i) || g[i].advance != d.advance ||
          g[i].offsetX != d.offsetX || g[i].offsetY != d.offsetY)
        return false;
    }
    return true;
  };
  for (char32_t a = U'0'; a <= U'9'; ++a)
    for (char32_t b = U'0'; b <= U'9'; ++b) {
      const char32_t pair[2] = {a, b};
      if (!apart(pair, 2)) return false;
    }
  if (!apart(U"0123456789", 10) || !apart(U"9876543210", 10)) return false;
  f.digitsApart = 1;
  return true;
}

// Shaped words keyed by face id, script, direction and the word's characters (with its trailing spaces);
// clusters are relative to the word. Cleared when it grows past its bound.
struct WordCache {
  static constexpr size_t kMaxWords = 16384;
  static constexpr int kMaxWordLength = 48;  // longer stretches (scripts without spaces) are shaped directly
  std::unordered_map<std::u32string, std::vector<ShapedGlyph>> words;
  std::u32string key;
  uint64_t shaped = 0, cached = 0;
  // Hashes of words with a digit seen once and not cached yet (a later word may take a slot).
  static constexpr size_t kSeenSlots = 16384;
  uint32_t seenOnce[kSeenSlots] = {};
};

WordCache& Words() {
  static auto* cache = new WordCache();
  return *cache;
}

}  // namespace

uint64_t Font::shapedWords() { return Words().shaped; }
uint64_t Font::cachedWords() { return Words().cached; }

void Font::Shape(int face, const char32_t* text, int length, int start, int count, bool rightToLeft, uint32_t script,
                 std::vector<ShapedGlyph>& out) const {
  if (count <= 0) return;
  Face& f = *faces_[face];
  if (script == kScriptCommon || script == kScriptInherited || script == kScriptUnknown) script = HB_SCRIPT_LATIN;
  // Words: stretches of non-spaces with the spaces after them. Shaping never joins across a space, so a word
  // shapes alone as it does in its text; a word cut by the stretch's ends (a face or script change inside
  // it) needs its neighbours as context and is shaped directly.
  struct Word {
    int begin, end;
  };
  static std::vector<Word> words;
  words.clear();
  const int stop = start + count;
  for (int i = start; i < stop;) {
    int j = i;
    while (j < stop && text[j] != U' ') ++j;
    while (j < stop && text[j] == U' ') ++j;
    words.push_back({i, j});
    i = j;
  }
  WordCache& cache = Words();
  auto shapeWord = [&](const Word& w) {
    const bool cutBefore = w.begin == start && start > 0 && text[start - 1] != U' ' && text[start - 1] != U'\n';
    const bool cutAfter = w.end == stop && stop < length && text[w.end - 1] != U' ' && text[stop] != U' ' &&
                          text[stop] != U'\n';
    if (cutBefore || cutAfter || w.end - w.begin > WordCache::kMaxWordLength) {
      ++cache.shaped;
      ShapeDirect(f, text, length, w.begin, w.end - w.begin, rightToLeft, script, out);
      return;
    }
    if (!rightToLeft && script == HB_SCRIPT_LATIN && std::all_of(text + w.begin, text + w.end, IsDigit) &&
        DigitsApart(f)) {
      // A number (a score, a timer) in a face whose digits never interact: its digits' glyphs in order.
      ++cache.cached;
      for (int i = w.begin; i < w.end; ++i) {
        ShapedGlyph g = f.digits[text[i] - U'0'];
        g.cluster = static_cast<uint32_t>(i);
        out.push_back(g);
      }
      return;
    }
    std::u32string& key = cache.key;
    key.assign({static_cast<char32_t>(f.id), static_cast<char32_t>(script), rightToLeft ? U'r' : U'l'});
    key.append(text + w.begin, text + w.end);
    auto it = cache.words.find(key);
    if (it == cache.words.end() &&
        std::any_of(text + w.begin, text + w.end, IsDigit)) {
      // A word with a digit ("Lv12", or any number in a face whose digits interact) is cached on its second
      // sighting only: one that changes every frame is shaped alone straight into `out`, as the cache would
      // hold it, without allocating or filling the cache.
      uint32_t h = 2166136261u;
      for (char32_t c : key) h = (h ^ static_cast<uint32_t>(c)) * 16777619u;
      uint32_t& seen = cache.seenOnce[h % WordCache::kSeenSlots];
      if (seen != h) {
        seen = h;
        ++cache.shaped;
        const size_t first = out.size();
        ShapeDirect(f, text + w.begin, w.end - w.begin, 0, w.end - w.begin, rightToLeft, script, out);
        for (size_t i = first; i < out.size(); ++i) out[i].cluster += static_cast<uint32_t>(w.begin);
        return;
      }
    }
    if (it == cache.words.end()) {
      if (cache.words.size() >= WordCache::kMaxWords) cache.words.clear();
      std::vector<ShapedGlyph> glyphs;
      ShapeDirect(f, text + w.begin, w.end - w.begin, 0, w.end - w.begin, rightToLeft, script, glyphs);
      it = cache.words.emplace(key, std::move(glyphs)).first;
      ++cache.shaped;
    } else {
      ++cache.cached;
    }
    for (ShapedGlyph g : it->second) {
      g.cluster += static_cast<uint32_t>(w.begin);
      out.push_back(g);
    }
  };
  // Visual order: right-to-left stretches put their last word first.
  if (rightToLeft)
    for (size_t i = words.size(); i-- > 0;) shapeWord(words[i]);
  else
    for (const Word& w : words) shapeWord(w);
}

bool Font::Rasterize(int face, uint32_t glyph, int pixelSize, GlyphBitmap& out) const {
  if (face < 0 || face >= faceCount()) return false;
  Face& f = *faces_[face];
  FT_Size& size = f.sizes[pixelSize];
  if (!size) {
    if (FT_New_Size(f.ft, &size) != 0) return false;
    FT_Activate_Size(size);
    FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(pixelSize));
  }
  FT_Activate_Size(size);
  if (FT_Load_Glyph(f.ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
  if (FT_Render_Glyph(f.ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bm = f.ft->glyph->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = f.ft->glyph->bitmap_left;
  out.top = f.ft->glyph->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const unsigned char* row = bm.pitch >= 0 ? bm.buffer + y * bm.pitch : bm.buffer + (out.height - 1 - y) * -bm.pitch;
    for (int x = 0; x < out.width; ++x) out.coverage[static_cast<size_t>(y) * out.width + x] = row[x];
  }
  return true;
}

uint32_t Font::Classify(char32_t c, bool& mark) {
  struct Entry {
    char32_t c = 0xFFFFFFFFu;
    uint32_t script = 0;
    bool mark = false;
  };
  static auto* cache = new Entry[2048];
  Entry& e = cache[c & 2047u];
  if (e.c != c) {
    e.c = c;
    e.script = ScriptOf(c);
    e.mark = IsMark(c);
  }
  mark = e.mark;
  return e.script;
}

uint32_t Font::ScriptOf(char32_t c) { return hb_unicode_script(hb_unicode_funcs_get_default(), c); }

bool Font::IsMark(char32_t c) {
  if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) return true;
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
  }
}

}  // namespace engine
