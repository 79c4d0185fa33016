#include "engine/services/ad_placeholder.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/services/service_queue.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"

namespace engine {
namespace {

void Quad(std::vector<UiVertex>& out, float x, float y, float w, float h, Color c) {
  const UiVertex a{{x, y}, {0, 0}, c}, b{{x + w, y}, {1, 0}, c}, d{{x + w, y + h}, {1, 1}, c}, e{{x, y + h}, {0, 1}, c};
  out.insert(out.end(), {a, b, d, a, d, e});
}

// Segments a..g of the digits 0..9, as bits 0..6.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void Digit(std::vector<UiVertex>& out, int digit, float x, float y, float h, Color c) {
  const float w = h * 0.55f, t = h * 0.12f, half = h * 0.5f;
  const unsigned bits = kSegments[digit];
  if (bits & 0x01) Quad(out, x, y + h - t, w, t, c);           // a: top
  if (bits & 0x02) Quad(out, x + w - t, y + half, t, half, c);  // b: upper right
  if (bits & 0x04) Quad(out, x + w - t, y, t, half, c);         // c: lower right
  if (bits & 0x08) Quad(out, x, y, w, t, c);                    // d: bottom
  if (bits & 0x10) Quad(out, x, y, t, half, c);                 // e: lower left
  if (bits & 0x20) Quad(out, x, y + half, t, half, c);          // f: upper left
  if (bits & 0x40) Quad(out, x, y + half - t * 0.5f, w, t, c);  // g: middle
}

// One line of placeholder text, shaped, laid out and turned into vertices again only when it changes.
class Label {
 public:
  void Build(std::string_view text, const Rect& rect, float size, Color color, std::vector<UiVertex>& out) {
    if (!shaped_ || text != text_) {
      layout_.Shape(text, Font::Default());
      text_ = text;
      shaped_ = true;
      arranged_ = false;
    }
    TextSettings settings;
    settings.fontSize = size;
    settings.alignment = TextAnchor::MIDDLE_CENTER;
    settings.wrap = false;
    settings.truncate = false;
    settings.rect = rect;
    if (!arranged_ || !(settings == settings_)) {
      layout_.Arrange(settings);
      settings_ = settings;
      arranged_ = true;
      built_ = false;
    }
    // The vertices hold atlas places: they are made again when the atlas was rebuilt.
    if (!built_ || atlasGeneration_ != GlyphAtlas::Get().generation() || !(color == color_)) {
      vertices_.clear();
      layout_.BuildVertices(vertices_);
      for (UiVertex& v : vertices_) v.color = color;
      color_ = color;
      atlasGeneration_ = GlyphAtlas::Get().generation();
      built_ = true;
    }
    out.insert(out.end(), vertices_.begin(), vertices_.end());
  }

 private:
  TextLayout layout_;
  std::string text_;
  TextSettings settings_;
  std::vector<UiVertex> vertices_;
  Color color_;
  uint32_t atlasGeneration_ = 0;
  bool shaped_ = false, arranged_ = false, built_ = false;
};

}  // namespace

std::string AdPlaceholder::Title(const ShownAd& ad) {
  return std::string(ad.format == AdFormat::REWARDED ? "Rewarded video" : "Interstitial") +
         (ad.placement.empty() ? "" : " - " + ad.placement);
}

const char* AdPlaceholder::KeysHint() { return "Return: watched   Esc: close early   F: fail to show"; }

float AdPlaceholder::BannerHeight(float height) { return std::max(50.0f, height * 0.06f); }

void AdPlaceholder::BuildNumber(int number, Vector2 center, float digitHeight, Color color, std::vector<UiVertex>& out) {
  const std::string digits = std::to_string(std::max(0, number));
  const float w = digitHeight * 0.55f, gap = digitHeight * 0.2f;
  const float total = digits.size() * w + (digits.size() - 1) * gap;
  float x = center.x - total * 0.5f;
  for (char ch : digits) {
    Digit(out, ch - '0', x, center.y - digitHeight * 0.5f, digitHeight, color);
    x += w + gap;
  }
}

void AdPlaceholder::BuildShown(const ShownAd& ad, double now, float width, float height, std::vector<UiVertex>& out) {
  Quad(out, 0, 0, width, height, Color(0.06f, 0.06f, 0.08f, 1.0f));
  const float panelW = width * 0.8f, panelH = height * 0.3f;
  const float panelX = (width - panelW) * 0.5f, panelY = (height - panelH) * 0.5f;
  Quad(out, panelX, panelY, panelW, panelH, Color(0.16f, 0.17f, 0.2f, 1.0f));

  const double length = std::max(1e-6, ad.endsAt - ad.startedAt);
  const float done = static_cast<float>(std::clamp((now - ad.startedAt) / length, 0.0, 1.0));
  const float barW = panelW * 0.85f, barH = std::max(8.0f, height * 0.012f);
  const float barX = (width - barW) * 0.5f, barY = panelY + panelH * 0.22f;
  const Color fill = ad.format == AdFormat::REWARDED ? Color(0.3f, 0.75f, 0.35f, 1.0f) : Color(0.3f, 0.5f, 0.85f, 1.0f);
  Quad(out, barX, barY, barW, barH, Color(0.3f, 0.3f, 0.34f, 1.0f));
  Quad(out, barX, barY, barW * done, barH, fill);

  BuildNumber(ad.SecondsLeft(now), {width * 0.5f, panelY + panelH * 0.54f}, panelH * 0.3f, Color::White(), out);
}

void AdPlaceholder::BuildBanner(BannerPosition position, float width, float height, std::vector<UiVertex>& out) {
  const float h = BannerHeight(height);
  const float y = position == BannerPosition::TOP_CENTER ? height - h : 0.0f;
  Quad(out, 0, y, width, h, Color(0.82f, 0.82f, 0.84f, 1.0f));
  Quad(out, 4, y + 4, std::max(0.0f, width - 8), std::max(0.0f, h - 8), Color(0.93f, 0.93f, 0.95f, 1.0f));
}

void AdPlaceholder::Submit() {
  // Reused every frame: no allocation once warm.
  static std::vector<UiVertex> shapes, text;
  static Label bannerLabel, title, keys;
  const AdMediation& ads = AdMediation::Get();
  const float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
  if (w <= 0 || h <= 0) return;
  const auto& atlas = GlyphAtlas::Get().texture();
  auto flush = [&] {
    if (!shapes.empty()) UiBatch::AddTriangles(nullptr, shapes.data(), shapes.size(), nullptr);
    if (!text.empty()) UiBatch::AddTriangles(atlas, text.data(), text.size(), nullptr);
    shapes.clear();
    text.clear();
  };
  shapes.clear();
  text.clear();
  const float unit = h / 1920.0f;  // text sizes are given for a 1920-pixel-tall screen
  for (const auto& [id, banner] : ads.banners()) {
    if (!banner.visible) continue;
    BuildBanner(banner.position, w, h, shapes);
    const float bh = BannerHeight(h);
    const float y = banner.position == BannerPosition::TOP_CENTER ? h - bh : 0.0f;
    bannerLabel.Build("Ad banner", {0, y, w, bh}, 34 * unit, Color(0.35f, 0.35f, 0.4f, 1.0f), text);
  }
  flush();
  if (const ShownAd* ad = ads.shown()) {
    BuildShown(*ad, ServiceQueue::Now(), w, h, shapes);
    const float panelH = h * 0.3f, panelY = (h - panelH) * 0.5f;
    title.Build(Title(*ad), {0, panelY + panelH * 0.85f - 40 * unit, w, 80 * unit}, 48 * unit, Color::White(), text);
    if (ad->outcome == AdShowOutcome::PLAYER)
      keys.Build(KeysHint(), {0, panelY - 110 * unit, w, 80 * unit}, 36 * unit, Color(0.75f, 0.75f, 0.8f, 1.0f), text);
    flush();
  }
}

}  // namespace engine
