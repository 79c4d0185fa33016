#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include <fribidi.h>

#include "engine/ui/glyph_atlas.h"

namespace engine {
namespace {

void DecodeUtf8(std::string_view s, std::u32string& out) {
  out.clear();
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t c = 0xFFFD;
    int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      ++i;
    } else {
      c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
      bool ok = true;
      for (int k = 1; k < n; ++k) {
        const auto cb = static_cast<unsigned char>(s[i + k]);
        if ((cb & 0xC0) != 0x80) ok = false;
        c = (c << 6) | (cb & 0x3F);
      }
      if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = 0xFFFD;
        n = 1;
      }
      i += n;
    }
    if (c == U'\r') continue;
    if (c == U'\t') c = U' ';
    out.push_back(c);
  }
}

bool IsSpace(char32_t c) { return c == U' ' || c == 0x3000; }

bool IsRtlChar(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF) || c == 0x200F || c == 0x202B ||
         c == 0x202E || c == 0x2067;
}

// Characters between which a line may break without a space.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FA1F);
}

bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kList =
      U",.!?:;)]}%、。，．：；！？）」』】〉》〕］｝〟”’ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々…・";
  return kList.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kList = U"([{（「『【〈《〔［｛“‘";
  return kList.find(c) != std::u32string_view::npos;
}

bool IsCommonScript(uint32_t s) {
  return s == Font::kScriptCommon || s == Font::kScriptInherited || s == Font::kScriptUnknown;
}

}  // namespace

void TextLayout::Shape(std::string_view utf8, std::shared_ptr<Font> font) {
  font_ = font ? std::move(font) : Font::Default();
  DecodeUtf8(utf8, chars_);
  const size_t n = chars_.size();
  levels_.assign(n, 0);
  paragraphs_.clear();
  runs_.clear();
  shaped_.clear();
  prefix_.assign(n + 1, 0.0f);
  clusterStart_.assign(n, 0);
  breakBefore_.assign(n, 0);
  missing_ = 0;
  anyRtl_ = false;
  if (!font_) return;

  // Paragraphs, and their bidirectional levels when any right-to-left character is present.
  uint32_t start = 0;
  for (uint32_t i = 0; i <= n; ++i)
    if (i == n || chars_[i] == U'\n') {
      paragraphs_.push_back({start, i, 0, 0});
      start = i + 1;
    }
  std::vector<uint32_t>& types = bidiTypes_;
  std::vector<uint32_t>& brackets = bidiBrackets_;
  for (Paragraph& p : paragraphs_) {
    const uint32_t len = p.end - p.start;
    bool rtl = false;
    for (uint32_t i = p.start; i < p.end && !rtl; ++i) rtl = IsRtlChar(chars_[i]);
    if (!rtl || len == 0) continue;
    anyRtl_ = true;
    const auto* text = reinterpret_cast<const FriBidiChar*>(chars_.data() + p.start);
    types.resize(len);
    brackets.resize(len);
    auto* t = reinterpret_cast<FriBidiCharType*>(types.data());
    auto* b = reinterpret_cast<FriBidiBracketType*>(brackets.data());
    fribidi_get_bidi_types(text, static_cast<FriBidiStrIndex>(len), t);
    fribidi_get_bracket_types(text, static_cast<FriBidiStrIndex>(len), t, b);
    FriBidiParType direction = FRIBIDI_PAR_ON;
    const FriBidiLevel ok = fribidi_get_par_embedding_levels_ex(t, b, static_cast<FriBidiStrIndex>(len), &direction,
                                        reinterpret_cast<FriBidiLevel*>(levels_.data() + p.start));
    if (ok == 0) std::fill(levels_.begin() + p.start, levels_.begin() + p.end, 0);
  }

  // Runs of one level, face and script.
  std::vector<int>& faces = faces_;
  std::vector<uint32_t>& scripts = scripts_;
  faces.assign(n, 0);
  scripts.assign(n, Font::kScriptCommon);
  for (const Paragraph& p : paragraphs_) {
    uint32_t last = Font::kScriptCommon;
    for (uint32_t i = p.start; i < p.end; ++i) {
      const char32_t c = chars_[i];
      bool mark = false;
      const uint32_t script = Font::Classify(c, mark);
      if (i > p.start && (mark || (IsCommonScript(script) && font_->HasGlyph(faces[i - 1], c))))
        faces[i] = faces[i - 1];
      else
        faces[i] = font_->FaceFor(c);
      if (!IsCommonScript(script)) last = script;
      scripts[i] = IsCommonScript(script) ? last : script;
    }
    // Leading common characters take the first real script after them.
    uint32_t next = Font::kScriptCommon;
    for (uint32_t i = p.end; i-- > p.start;) {
      if (!IsCommonScript(scripts[i])) next = scripts[i];
      else scripts[i] = next;
    }
  }
  for (Paragraph& p : paragraphs_) {
    p.firstRun = static_cast<uint32_t>(runs_.size());
    for (uint32_t i = p.start; i < p.end;) {
      uint32_t j = i + 1;
      while (j < p.end && levels_[j] == levels_[i] && faces[j] == faces[i] && scripts[j] == scripts[i]) ++j;
      Run r{i, j, levels_[i], faces[i], scripts[i], static_cast<uint32_t>(shaped_.size()), 0};
      font_->Shape(r.face, chars_.data(), static_cast<int>(n), static_cast<int>(i), static_cast<int>(j - i),
                   (r.level & 1) != 0, r.script, shaped_);
      r.glyphEnd = static_cast<uint32_t>(shaped_.size());
      runs_.push_back(r);
      i = j;
    }
    p.endRun = static_cast<uint32_t>(runs_.size());
  }

  // Advances per cluster, missing glyphs, break opportunities.
  std::vector<float>& advance = advance_;
  advance.assign(n, 0.0f);
  for (const ShapedGlyph& g : shaped_) {
    if (g.cluster >= n) continue;
    advance[g.cluster] += g.advance;
    clusterStart_[g.cluster] = 1;
    if (g.glyph == 0 && !IsSpace(chars_[g.cluster])) ++missing_;
  }
  for (size_t i = 0; i < n; ++i) prefix_[i + 1] = prefix_[i] + advance[i];
  for (const Paragraph& p : paragraphs_)
    for (uint32_t i = p.start + 1; i < p.end; ++i) {
      const char32_t prev = chars_[i - 1], cur = chars_[i];
      if (IsSpace(cur) || !clusterStart_[i]) continue;
      if (IsSpace(prev)) breakBefore_[i] = 1;
      else if ((IsCjk(prev) || IsCjk(cur)) && !NoBreakBefore(cur) && !NoBreakAfter(prev)) breakBefore_[i] = 1;
      else if (prev == U'-' && i >= p.start + 2 && !IsSpace(chars_[i - 2])) breakBefore_[i] = 1;
    }
}

bool TextLayout::BreakLines(float size, float limit, std::vector<Break>& out) const {
  out.clear();
  bool forced = false;
  auto emit = [&](uint32_t a, uint32_t b, uint32_t paragraph) {
    uint32_t e = b;
    while (e > a && IsSpace(chars_[e - 1])) --e;
    out.push_back({a, e, prefix_[e] - prefix_[a], paragraph});
  };
  const float eps = 1e-4f;
  for (uint32_t pi = 0; pi < paragraphs_.size(); ++pi) {
    const Paragraph& p = paragraphs_[pi];
    uint32_t lineStart = p.start;
    int64_t lastBreak = -1;
    for (uint32_t i = p.start; i < p.end; ++i) {
      if (!clusterStart_[i]) continue;
      if (i > lineStart && breakBefore_[i]) lastBreak = i;
      while (i > lineStart && !IsSpace(chars_[i]) && prefix_[i + 1] - prefix_[lineStart] > limit + eps) {
        if (lastBreak > lineStart) {
          emit(lineStart, static_cast<uint32_t>(lastBreak), pi);
          lineStart = static_cast<uint32_t>(lastBreak);
          lastBreak = -1;
        } else {
          emit(lineStart, i, pi);
          lineStart = i;
          forced = true;
        }
      }
    }
    emit(lineStart, p.end, pi);
  }
  return !forced;
}

void TextLayout::PlaceLine(const Break& line, float x0, float baseline, float size) {
  TextLine tl;
  tl.firstGlyph = static_cast<uint32_t>(laid_.size());
  tl.start = line.start;
  tl.end = line.end;
  tl.width = line.width * size;
  tl.baseline = baseline;
  const Paragraph& p = paragraphs_[line.paragraph];
  // Slices of the runs on this line, in logical order.
  std::vector<Slice>& many = slices_;
  many.clear();
  scratch_.clear();
  auto add = [&](const Slice& s) { many.push_back(s); };
  for (uint32_t r = p.firstRun; r < p.endRun; ++r) {
    const Run& run = runs_[r];
    const uint32_t a = std::max(run.start, line.start), b = std::min(run.end, line.end);
    if (a >= b) continue;
    const bool partial = a != run.start || b != run.end;
    // Shapes join across a cut only inside a word: a cut at a space keeps the run's own glyphs.
    const bool cutInWord = (a != run.start && !IsSpace(chars_[a - 1])) || (b != run.end && !IsSpace(chars_[b]));
    if (partial && cutInWord && ((run.level & 1) || run.script == Font::kScriptArabic)) {
      // Cut inside a run whose shapes join: shape the piece on its own.
      const uint32_t first = static_cast<uint32_t>(scratch_.size());
      font_->Shape(run.face, chars_.data() + a, static_cast<int>(b - a), 0, static_cast<int>(b - a),
                   (run.level & 1) != 0, run.script, scratch_);
      for (uint32_t k = first; k < scratch_.size(); ++k) scratch_[k].cluster += a;
      add({first, static_cast<uint32_t>(scratch_.size()), true, run.level, run.face});
    } else if (!partial) {
      add({run.glyphBegin, run.glyphEnd, false, run.level, run.face});
    } else {
      // Keep the run's glyphs whose clusters fall on the line: clusters rise along a left-to-right run and
      // fall along a right-to-left one, so the line's glyphs are one contiguous range.
      const auto first = shaped_.cbegin() + run.glyphBegin, last = shaped_.cbegin() + run.glyphEnd;
      std::vector<ShapedGlyph>::const_iterator lo, hi;
      if (run.level & 1) {
        lo = std::partition_point(first, last, [b](const ShapedGlyph& g) { return g.cluster >= b; });
        hi = std::partition_point(lo, last, [a](const ShapedGlyph& g) { return g.cluster >= a; });
      } else {
        lo = std::partition_point(first, last, [a](const ShapedGlyph& g) { return g.cluster < a; });
        hi = std::partition_point(lo, last, [b](const ShapedGlyph& g) { return g.cluster < b; });
      }
      const auto gb = static_cast<uint32_t>(lo - shaped_.cbegin()), ge = static_cast<uint32_t>(hi - shaped_.cbegin());
      if (gb < ge) add({gb, ge, false, run.level, run.face});
    }
  }
  // Reorder: reverse every maximal sequence at or above each level, from the highest to the lowest odd one.
  int maxLevel = 0, minOdd = 127;
  for (const Slice& s : many) {
    maxLevel = std::max(maxLevel, s.level);
    if (s.level & 1) minOdd = std::min(minOdd, s.level);
  }
  for (int level = maxLevel; level >= minOdd && level > 0; --level)
    for (size_t i = 0; i < many.size();) {
      if (many[i].level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < many.size() && many[j].level >= level) ++j;
      std::reverse(many.begin() + static_cast<long>(i), many.begin() + static_cast<long>(j));
      i = j;
    }
  float pen = 0;
  for (const Slice& s : many) {
    const std::vector<ShapedGlyph>& src = s.scratch ? scratch_ : shaped_;
    for (uint32_t g = s.begin; g < s.end; ++g) {
      const ShapedGlyph& sg = src[g];
      if (sg.cluster >= line.end || sg.cluster < line.start) continue;
      laid_.push_back({sg.glyph, s.face, {x0 + (pen + sg.offsetX) * size, baseline + sg.offsetY * size}, sg.cluster});
      pen += sg.advance;
    }
  }
  tl.glyphCount = static_cast<uint32_t>(laid_.size()) - tl.firstGlyph;
  lines_.push_back(tl);
}

void TextLayout::Arrange(const TextSettings& settings) {
  settings_ = settings;
  laid_.clear();
  lines_.clear();
  const Rect& rect = settings.rect;
  const float ascender = font_ ? font_->ascender() : 0.8f, descender = font_ ? font_->descender() : -0.2f;
  const float gap = font_ ? font_->lineGap() : 0.0f;
  auto lineHeight = [&](float size) { return (ascender - descender + gap) * size * settings.lineSpacing; };
  auto blockHeight = [&](float size, size_t lines) {
    return lines == 0 ? 0.0f : (ascender - descender) * size + static_cast<float>(lines - 1) * lineHeight(size);
  };
  auto limitFor = [&](float size) { return settings.wrap && size > 0 ? rect.width / size : 1e30f; };

  float size = settings.fontSize;
  if (settings.bestFit) {
    int lo = std::min(settings.minSize, settings.maxSize), hi = std::max(settings.minSize, settings.maxSize);
    auto fitsAt = [&](int points) {
      const float s = static_cast<float>(points);
      const bool whole = BreakLines(s, limitFor(s), breaks_);
      bool fits = whole && blockHeight(s, breaks_.size()) <= rect.height + 1e-3f;
      for (const Break& b : breaks_) fits = fits && b.width * s <= rect.width + 1e-3f;
      return fits;
    };
    int best = lo;
    // Most texts fit at the largest size: one try instead of the whole search.
    if (fitsAt(hi)) {
      best = hi;
      lo = hi + 1;
    }
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const bool fits = fitsAt(mid);
      if (fits) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = static_cast<float>(best);
  }
  size_ = size;
  BreakLines(size, limitFor(size), breaks_);
  totalLines_ = static_cast<int>(breaks_.size());
  size_t lines = breaks_.size();
  if (settings.truncate) {
    const float first = (ascender - descender) * size;
    const size_t fit = rect.height + 1e-3f < first ? 0
                                                   : 1 + static_cast<size_t>(std::floor(
                                                             (rect.height - first) / std::max(lineHeight(size), 1e-6f) + 1e-3f));
    lines = std::min(lines, fit);
  }
  const float height = blockHeight(size, lines);
  const int column = static_cast<int>(settings.alignment) % 3, row = static_cast<int>(settings.alignment) / 3;
  float top = rect.yMax();
  if (row == 1) top = rect.center().y + height * 0.5f;
  if (row == 2) top = rect.yMin() + height;
  float widest = 0;
  for (size_t i = 0; i < lines; ++i) {
    const Break& b = breaks_[i];
    const float width = b.width * size;
    widest = std::max(widest, width);
    float x0 = rect.xMin();
    if (column == 1) x0 = rect.center().x - width * 0.5f;
    if (column == 2) x0 = rect.xMax() - width;
    PlaceLine(b, x0, top - ascender * size - static_cast<float>(i) * lineHeight(size), size);
  }
  extent_ = {widest, height};
}

void TextLayout::BuildVertices(std::vector<UiDrawVertex>& out) const {
  if (!font_) return;
  const float ppu = std::max(settings_.pixelsPerUnit, 1e-4f);
  const float exact = size_ * ppu;
  const int pixelSize = std::clamp(static_cast<int>(std::lround(exact)), 1, 256);
  const float k = exact / static_cast<float>(pixelSize) / ppu;  // canvas units per atlas pixel
  GlyphAtlas& atlas = GlyphAtlas::Get();
  const Color white = Color::White();
  size_t n = out.size();
  out.resize(n + laid_.size() * 6);
  for (const LaidGlyph& g : laid_) {
    const GlyphAtlas::Glyph& a = atlas.Find(*font_, g.face, g.glyph, pixelSize);
    if (a.width <= 0) continue;
    const float x0 = g.position.x + a.left * k, y1 = g.position.y + a.top * k;
    const float x1 = x0 + a.width * k, y0 = y1 - a.height * k;
    UiDrawVertex* v = out.data() + n;
    v[0] = {{x0, y0}, {a.uvMin.x, a.uvMin.y}, white};
    v[1] = {{x1, y0}, {a.uvMax.x, a.uvMin.y}, white};
    v[2] = {{x1, y1}, {a.uvMax.x, a.uvMax.y}, white};
    v[3] = v[0];
    v[4] = v[2];
    v[5] = {{x0, y1}, {a.uvMin.x, a.uvMax.y}, white};
    n += 6;
  }
  out.resize(n);
}

}  // namespace engine
