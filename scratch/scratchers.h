// Scratchers: the scratch surface of the card. Drags stamp a brush into a CPU-side mask; each frame only the
// touched rectangle of the cover texture is rewritten (its alpha cut where scratched) and uploaded. Every
// 0.2 s of dragging the uncovered share is sampled from the CPU mask; above openPercentage the card finishes.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/event_handlers.h"
#include "scratch/scratch_mask.h"

namespace engine {
class RawImage;
}

namespace Quarno::Scratch {

class ScrapingCardSystem;

enum class MaskRatio { _1x = 0, _2x = 8, _4x = 12, _8x = 14, _16x = 16 };

class Scratchers : public engine::Behaviour,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  static constexpr int ratioBase = 16;

  /* SET IN THE PREFAB */
  engine::AssetRef<engine::Texture> foregroundMap;  // the cover picture
  engine::AssetRef<engine::Texture> paintBrushMap;  // the brush shape (its alpha)
  float paintBrushSize = 20;                        // brush diameter in percent of the mask's width, 1..99
  float openPercentage = 0.65f;
  MaskRatio ratio = MaskRatio::_8x;
  float stampSpacing = 20;  // screen pixels between stamps along a stroke
  float measureInterval = 0.2f;

  /* RUN-TIME */
  bool isCanScrapeCard = false;
  bool isFinished = false;
  float timer = 0;
  float lastShare = 0;  // the latest measured share
  int measures = 0;     // measures taken since the last Reset

  // The mask's pixel divisor for a ratio.
  static int Divisor(MaskRatio ratio);
  // A fresh mask sized from the image's rectangle (at least 1 x 1) and a fully drawn cover.
  void Reset();
  // The uncovered share from the CPU mask (Reset and 0 when `reset`).
  float GetScratchersProgress(bool reset = false);
  // Stamps along the stroke from the pointer's last point to (x, y), screen pixels.
  void PaintStroke(int pointerId, float x, float y);
  // One stamp at (x, y), screen pixels; outside the image nothing.
  void PaintAt(float x, float y);
  // Rewrites and uploads the touched rectangle of the cover texture.
  void Upload();

  const ScratchMask& mask() const { return mask_; }
  engine::Texture* revealTexture() const { return reveal_.get(); }
  float BrushDiameter() const;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void LateUpdate() override;

 private:
  ScrapingCardSystem* Card();
  void BuildBrush();

  ScratchMask mask_;
  std::shared_ptr<engine::Texture> reveal_;
  std::vector<uint8_t> cover_;   // the cover at mask resolution, RGBA rows bottom-up
  std::vector<uint8_t> upload_;  // the touched rectangle being uploaded
  std::map<int, engine::Vector2> lastPoints_;  // per pointer
  int timerFrame_ = -1;  // the frame whose time the timer already holds
};

}  // namespace Quarno::Scratch
