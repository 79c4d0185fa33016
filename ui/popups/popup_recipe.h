// The popups' shared staging: one recipe type whose values come from each popup's prefab ("recipe" record),
// and the small animations every popup of both scenes reuses (light rays, slow light spin, video-button
// pulse, the failed-video shake, the reward flash and the icon burst).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/field_binder.h"
#include "framework/node.h"

namespace Quarno {
class Pool;
}

namespace Quarno::Popups {

// How a popup opens and closes.
enum class RecipeKind {
  NONE = 0,     // shown and hidden at once by the framework
  DROP_IN = 1,  // dim fades to `dimAlpha`, panel falls from `startY` by `drop`
  REVEAL = 2,   // white flash to grey, element grows, title drops, light rays, close button rises
  OWN = 3,      // the popup stages itself (gacha, pause, reward staging)
};

// A popup's row of the recipe table, bound from its prefab.
struct PopupRecipe {
  RecipeKind kind = RecipeKind::NONE;
  double dimAlpha = 0.6;     // drop-in: the dim's final alpha (A)
  double startY = 300;       // drop-in: the panel's start y (Y0)
  double drop = 260;         // drop-in: how far the panel falls (D)
  double closeStartY = 300;  // reveal: the close button's start y (C)
  bool createElement = true; // reveal: the opening creates the revealed element
  bool counts = false;       // shown and hidden, it raises and lowers the board's open-popup count
  bool slowLightSpin = false;  // drop-in: the light spins slowly before the dim
  bool lightRays = false;      // drop-in: the light-rays recipe after the opening
  bool videoPulse = false;     // drop-in: the video button pulses after the opening

  void Bind(engine::FieldBinder& b);
};

// Values of the diamond icon burst of the reward popups.
struct BurstValues {
  int count = 100;
  double rangeX = 400;  // x in [-rangeX, rangeX]
  double minY = -600;
  double maxY = 600;

  void Bind(engine::FieldBinder& b);
};

// The shared animations. Every one runs on the node it is given and does nothing for a null node.
struct PopupRecipes {
  // The elastic eases of the recipes (amplitude 0, period 0.6).
  static void InElastic(engine::Tween t);
  static void OutElastic(engine::Tween t);

  // Light rays: fade to 0.4 and grow to 1 after 0.3 s, turning 10 degrees a second for ever.
  static void LightRays(Node* light);
  // Slow light spin: 720 degrees in 8 s, for ever.
  static void SlowLightSpin(Node* light);
  // The video button's attention pulse, for ever.
  static void VideoButtonPulse(Node* button);
  // The shake of a video button whose video paid nothing (the paying button's): back where it started after
  // 0.4 s, then `end` (may be empty; also run when the shake is cut short).
  static void FailedVideoShake(Node* button, std::function<void()> end = nullptr);
  // The reward backdrop: created white, turning dark grey in 0.3 s after 0.05 s.
  static void RewardFlash(Node* background);
  // The big icon of a reward: fades and grows in after 0.5 s; `burst` (may be empty) runs at that moment.
  static void RewardIcon(Node* icon, std::function<void()> burst);
  // The second decoration of a reward: fades and grows in after 0.2 s.
  static void RewardDecoration(Node* decoration);
  // Starts `values.count` icons from `pool` under `parent`; each pops, waits and falls while fading, then goes
  // back to its pool. Returns how many started.
  // The started icons are added to `started` when given.
  static int Burst(Pool* pool, Node* parent, const BurstValues& values,
                   std::vector<engine::Ref<Node>>* started = nullptr);
  // A node's closing: stop its tweens, then fade (and with `scale`, shrink) to 0 in 0.2 s after `delay`.
  static void FadeOut(Node* node, double delay, bool scale);
  // A button's closing: off, tweens stopped, moves by (0, dy) and fades out in 0.2 s after `delay`.
  static void ButtonOut(Node* button, double delay, double dy);
};

}  // namespace Quarno::Popups
