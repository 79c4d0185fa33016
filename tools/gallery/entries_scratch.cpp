// The scratch card: the entry button on the run menu, the card covered, half scratched and finished.
#include "engine/app/time.h"
#include "engine/input/input.h"
#include "engine/ui/ui_layout.h"
#include "scratch/scraping_card_system.h"
#include "scratch/scratch_card_manager.h"
#include "scratch/scratchers_enter_btn.h"
#include "scratch/scratchers.h"
#include "tools/gallery/gallery.h"

namespace {

using Quarno::Scratch::ScratchCardManager;

// The entry button is checked first, so that a menu without it is reported as such and the card is
// not opened.
void OpenCard() {
  if (!ScratchCardManager::instance().enterButton) return gallery::Fail("no scratch-card entry button in the menu");
  ScratchCardManager::instance().ShowCard();
}

// Zigzag drags over the upper `rows` of six rows of the surface.
void Scratch(int rows) {
  auto* card = ScratchCardManager::instance().cardSystem.Get();
  if (!card || !card->scratchers) return gallery::Fail("the scratch card did not open");
  engine::Rect r = engine::UiLayout::ScreenRect(card->scratchers->gameObject());
  // The whole drag is queued at once, one event per frame from the next frame on. Each row takes
  // 13 moves: two rows need 28 frames with press and release, six need 80. The callers' waits of
  // 0.6 s (36 frames) and 1.6 s (96 frames) have to cover that.
  int frame = engine::Time::frameCount() + 1;
  engine::ScriptedInput::Press(frame++, {r.x + 10, r.y + r.height - 40});
  for (int row = 0; row < rows; ++row) {
    // Rows go down from 40 below the top edge in steps of a sixth of the height. On a surface 600
    // high they lie 560, 460 and so on down to 60 above its bottom.
    float y = r.y + r.height - 40 - row * (r.height / 6);
    for (int k = 0; k <= 12; ++k) {
      float t = static_cast<float>(k) / 12;
      // Even rows run left to right and odd ones back, so each row starts under the end of the
      // last.
      float x = row % 2 == 0 ? r.x + 10 + t * (r.width - 20) : r.x + r.width - 10 - t * (r.width - 20);
      engine::ScriptedInput::Move(frame++, {x, y});
    }
  }
  engine::ScriptedInput::Release(frame, {r.x + 10, r.y + 10});
}

GALLERY_ENTRY("scratch_menu", "Application", [](gallery::Script& s) { s.Wait(0.6f); });

GALLERY_ENTRY("scratch_covered", "Application", [](gallery::Script& s) {
  s.Wait(0.5f).Do(OpenCard).Wait(3.4f);  // idle long enough for the hand hint
});

GALLERY_ENTRY("scratch_half", "Application", [](gallery::Script& s) {
  s.Wait(0.5f).Do(OpenCard).Wait(0.5f).Do([] { Scratch(2); }).Wait(0.6f);
});

GALLERY_ENTRY("scratch_finished", "Application", [](gallery::Script& s) {
  s.Wait(0.5f).Do(OpenCard).Wait(0.5f).Do([] { Scratch(6); }).Wait(1.6f).Do([] {
    auto* card = ScratchCardManager::instance().cardSystem.Get();
    if (!card || !card->scratchers || !card->scratchers->isFinished) gallery::Fail("the card did not finish");
  }).Wait(0.3f);
});

}  // namespace
