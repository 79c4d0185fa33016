// RewardStage: the staging the diamond reward popups and the mission reward share: a white flash of the
// backdrop fading to dark grey, the amount, the big icon popping in with light rays, a second decoration, and
// a burst of small icons while the amount is credited. Its values and references come from the prefab.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "ui/popups/popup_recipe.h"

namespace engine {
class AudioSource;
}

namespace Quarno {
class Pool;
}

namespace Quarno::Popups {

struct RewardStage {
  /* SCENE-SET */
  engine::Ref<Node> currency;     // the big icon
  engine::Ref<Node> background;   // the backdrop
  engine::Ref<Node> decoration1;  // light rays
  engine::Ref<Node> decoration2;
  engine::Ref<engine::AudioSource> sound;  // the reward sound, played with the burst
  BurstValues burst;
  double closeDelay = 0.2;  // the icon and the second decoration wait this long before leaving

  // The backdrop's flash, then Reveal.
  void Open(std::function<void()> onBurst);
  // The backdrop: created white, dark grey 0.35 s later.
  void Flash();
  // The icon, the light rays and the second decoration; `onBurst` (may be empty) runs 0.5 s in, with the
  // icon's pop.
  void Reveal(std::function<void()> onBurst);
  // The closing of the icon, the light and the backdrop (the caller adds its own steps and the end).
  void Close();
  // The icon burst from `pool` under the backdrop. Returns the icons started.
  int Burst(Pool* pool);
  void PlaySound();
  // Icons of the last burst still in flight go back to their pool (the popup was cut short).
  void ReleaseIcons();

  void Bind(engine::FieldBinder& b);

 private:
  std::vector<engine::Ref<Node>> icons_;
};

}  // namespace Quarno::Popups
