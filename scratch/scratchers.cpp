/*
 * Turns pointer drags into mask stamps and shows the result as holes in the cover texture. Reset
 * prepares mask, brush, cover and texture together, and all of them share the mask's size. OnDrag
 * then paints in screen pixels, which PaintAt converts to 0..1 over the image, while LateUpdate
 * sends the changes of a frame in one go. Drag time drives the measuring, so a resting pointer
 * that brings no drag events adds nothing.
 */
#include "scratch/scratchers.h"

#include <algorithm>
#include <cmath>

#include "engine/app/time.h"
#include "engine/core/field_binder.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_layout.h"
#include "scratch/scraping_card_system.h"

namespace Quarno::Scratch {

// A higher ratio means a finer mask: _1x gives 16, _2x 8, _4x 4 and _8x 2. _16x would give 16 - 16
// = 0, hence its own case of 1.
int Scratchers::Divisor(MaskRatio ratio) {
  return ratio == MaskRatio::_16x ? 1 : ratioBase - static_cast<int>(ratio);
}

// Relative to the mask's width alone, so the brush covers the same share of the width at any
// ratio: an image 400 wide at _8x has a 200-pixel mask, and size 20 gives a diameter of 40.
float Scratchers::BrushDiameter() const {
  return std::clamp(paintBrushSize, 1.0f, 99.0f) / 100.0f * static_cast<float>(mask_.width());
}

ScrapingCardSystem* Scratchers::Card() { return gameObject()->GetComponentInParent<ScrapingCardSystem>(); }

void Scratchers::BuildBrush() {
  engine::Texture* brush = paintBrushMap.get();
  if (!brush || brush->width() <= 0 || brush->height() <= 0) {
    mask_.SetBrush({}, 0);  // round
    return;
  }
  // The brush must be square, so a longer side is cut to the shorter one, starting from the first
  // row and column. Byte 3 of each four-byte pixel is the alpha.
  int size = std::min(brush->width(), brush->height());
  std::vector<uint8_t> coverage(static_cast<size_t>(size) * size);
  const auto& px = brush->pixels();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) coverage[static_cast<size_t>(y) * size + x] = px[(static_cast<size_t>(y) * brush->width() + x) * 4 + 3];
  mask_.SetBrush(std::move(coverage), size);
}

void Scratchers::Reset() {
  engine::RectTransform* rt = gameObject()->rectTransform();
  engine::Rect r = rt ? rt->rect() : engine::Rect{0, 0, 0, 0};
  int d = Divisor(ratio);
  // An image smaller than its divisor still gets one pixel, so the share never divides by zero samples.
  int w = std::max(1, static_cast<int>(r.width) / d);
  int h = std::max(1, static_cast<int>(r.height) / d);
  mask_.Resize(w, h);
  BuildBrush();

  // The cover at mask resolution (nearest texel).
  cover_.assign(static_cast<size_t>(w) * h * 4, 255);
  // Without a usable picture the cover keeps the 255 fill, an opaque white.
  if (engine::Texture* fg = foregroundMap.get(); fg && fg->width() > 0 && fg->height() > 0) {
    const auto& src = fg->pixels();
    for (int y = 0; y < h; ++y) {
      int sy = std::min(fg->height() - 1, y * fg->height() / h);
      for (int x = 0; x < w; ++x) {
        int sx = std::min(fg->width() - 1, x * fg->width() / w);
        std::copy_n(&src[(static_cast<size_t>(sy) * fg->width() + sx) * 4], 4, &cover_[(static_cast<size_t>(y) * w + x) * 4]);
      }
    }
  }
  // The texture is reused while the size is unchanged; a different size needs a new one, because
  // Upload writes at mask coordinates.
  if (!reveal_ || reveal_->width() != w || reveal_->height() != h) {
    reveal_ = engine::Texture::Create(w, h, cover_.data());
  } else {
    reveal_->SetPixels(cover_.data());
  }
  int x0, y0, x1, y1;
  // Empties the dirty rectangle that Resize set to the whole mask, which would otherwise be
  // uploaded a second time.
  mask_.TakeDirty(x0, y0, x1, y1);  // the whole texture is already current
  if (engine::RawImage* image = gameObject()->GetComponent<engine::RawImage>()) {
    image->texture.Set(reveal_);
    image->color.a = 1;
  }
  // A pointer still held down starts a new stroke at its next event, so no line is drawn from a
  // point on the previous card.
  lastPoints_.clear();
  timer = 0;
  timerFrame_ = -1;
  lastShare = 0;
  measures = 0;
  isFinished = false;
}

float Scratchers::GetScratchersProgress(bool reset) {
  if (reset) {
    Reset();
    return 0;
  }
  return mask_.Share();
}

void Scratchers::PaintAt(float x, float y) {
  engine::Rect r = engine::UiLayout::ScreenRect(gameObject());
  if (r.width <= 0 || r.height <= 0) return;
  // Tests the pointer position only. Near an edge the brush may hang over, and Stamp clips it.
  if (x < r.x || x > r.x + r.width || y < r.y || y > r.y + r.height) return;
  mask_.Stamp((x - r.x) / r.width, (y - r.y) / r.height, BrushDiameter());
}

void Scratchers::PaintStroke(int pointerId, float x, float y) {
  engine::Vector2 p{x, y};
  auto it = lastPoints_.find(pointerId);
  // A pointer without a stored point starts at its own position: the distance is 0 and a single
  // stamp is made.
  engine::Vector2 last = it == lastPoints_.end() ? p : it->second;
  PaintAt(x, y);
  engine::Vector2 delta = p - last;
  float dist = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  // Fills the gap a fast drag leaves. With spacing 20 and a distance of 50, steps is 2 and stamps
  // land 20 and 40 from the last point, besides the one at the end. The test also keeps the
  // division below away from a zero distance.
  if (stampSpacing > 0 && dist > stampSpacing) {
    engine::Vector2 u = delta / dist;
    int steps = static_cast<int>(dist / stampSpacing);
    for (int k = 1; k <= steps; ++k) {
      engine::Vector2 q = last + u * (static_cast<float>(k) * stampSpacing);
      PaintAt(q.x, q.y);
    }
  }
  lastPoints_[pointerId] = p;
}

void Scratchers::Upload() {
  int x, y, w, h;
  // The texture is tested first, because TakeDirty empties the rectangle and the change would be
  // lost without an upload.
  if (!reveal_ || !mask_.TakeDirty(x, y, w, h)) return;
  upload_.resize(static_cast<size_t>(w) * h * 4);
  const int mw = mask_.width();
  const auto& m = mask_.data();
  for (int row = 0; row < h; ++row) {
    const size_t base = static_cast<size_t>(y + row) * mw + x;
    const uint8_t* src = &cover_[base * 4];
    uint8_t* dst = &upload_[static_cast<size_t>(row) * w * 4];
    for (int col = 0; col < w; ++col, src += 4, dst += 4) {
      dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
      // Scales the cover's own alpha and always starts from cover_, so repeated uploads do not
      // fade it further: alpha 255 under mask 100 becomes 155, under mask 255 it becomes 0.
      dst[3] = static_cast<uint8_t>(src[3] * (255 - m[base + col]) / 255);
    }
  }
  reveal_->SetPixels(x, y, w, h, upload_.data());
}

void Scratchers::OnBeginDrag(engine::PointerEventData& e) { lastPoints_[e.pointerId] = e.position; }

void Scratchers::OnDrag(engine::PointerEventData& e) {
  if (!isCanScrapeCard) return;
  ScrapingCardSystem* card = Card();
  // Runs at the first accepted drag of a ready card; clearing isCanUse keeps later drags from
  // repeating it.
  if (card && card->isCanUse) {
    card->CardStartSetting();
    card->CloseHand();
    card->isCanUse = false;
  }
  PaintStroke(e.pointerId, e.position.x, e.position.y);
  // Frame time counts once per frame, however many drag events (fingers) the frame brings.
  if (engine::Time::frameCount() != timerFrame_) {
    timerFrame_ = engine::Time::frameCount();
    timer += engine::Time::deltaTime();
  }
  // Measuring waits until the interval is exceeded: with frames of 0.125 s the second one, at 0.25
  // s, measures. The timer restarts from 0, without carrying the excess over.
  if (timer > measureInterval) {
    timer = 0;
    if (!isFinished) {
      lastShare = GetScratchersProgress();
      ++measures;
      // isFinished is not set here; as long as it stays false, each later measure above the
      // threshold calls ScrapingFinish again.
      if (lastShare > openPercentage && card) card->ScrapingFinish(false);
    }
  }
}

// Forgetting the point keeps the pointer's next stroke from being joined to this one.
void Scratchers::OnEndDrag(engine::PointerEventData& e) { lastPoints_.erase(e.pointerId); }

void Scratchers::LateUpdate() { Upload(); }

void Scratchers::Bind(engine::FieldBinder& b) {
  b.Field("foregroundMap", foregroundMap);
  b.Field("paintBrushMap", paintBrushMap);
  b.Field("paintBrushSize", paintBrushSize);
  b.Field("openPercentage", openPercentage);
  static constexpr MaskRatio kRatios[] = {MaskRatio::_1x, MaskRatio::_2x, MaskRatio::_4x, MaskRatio::_8x,
                                          MaskRatio::_16x};
  // The enum's values have gaps (0, 8, 12, 14, 16), so the binder gets a position in the table
  // instead: _8x is index 3. A value not in the table gives 5, which the clamp below turns into
  // _16x.
  int index = static_cast<int>(std::find(std::begin(kRatios), std::end(kRatios), ratio) - std::begin(kRatios));
  b.Enum("ratio", index, {"_1x", "_2x", "_4x", "_8x", "_16x"});
  ratio = kRatios[std::clamp(index, 0, 4)];
  b.Field("stampSpacing", stampSpacing);
  b.Field("measureInterval", measureInterval);
}

}  // namespace Quarno::Scratch

ENGINE_REGISTER_COMPONENT(Quarno::Scratch::Scratchers);
