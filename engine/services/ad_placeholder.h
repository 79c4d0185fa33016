// What the desktop shows for the ad stand-in, built as UI overlay triangles: a shown ad covers the screen with
// its kind and placement, its countdown (seven-segment digits), a progress bar and the keys that end it; a
// visible banner is a labelled bar along the bottom edge.
#pragma once

#include <string>
#include <vector>

#include "engine/render/ui_batch.h"
#include "engine/services/ad_mediation.h"

namespace engine {

// Builds the placeholders' triangles in screen pixels (origin bottom-left).
class AdPlaceholder {
 public:
  // The full-screen placeholder of `ad` at services time `now` on a `width` x `height` screen.
  static void BuildShown(const ShownAd& ad, double now, float width, float height, std::vector<UiVertex>& out);
  // The banner bar at the bottom (or top) of the screen.
  static void BuildBanner(BannerPosition position, float width, float height, std::vector<UiVertex>& out);
  // The banner's height on a screen `height` pixels tall.
  static float BannerHeight(float height);
  // Seven-segment digits of `number` (0 or more), centred on `center`, each `digitHeight` tall.
  static void BuildNumber(int number, Vector2 center, float digitHeight, Color color, std::vector<UiVertex>& out);
  // The lines of text the shown placeholder carries: its title and the keys.
  static std::string Title(const ShownAd& ad);
  static const char* KeysHint();
  // Submits both placeholders to the UI overlay for this frame (after the UI's own submission).
  static void Submit();
};

}  // namespace engine
