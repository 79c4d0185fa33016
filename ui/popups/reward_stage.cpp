/*
 * Applies the shared popup recipes to the stage's nodes and keeps track of the burst's icons. Open
 * runs the whole entrance, while Flash and Reveal let a caller start the two halves separately.
 * Burst refills icons_, and ReleaseIcons later walks that list and empties it.
 */
#include "ui/popups/reward_stage.h"

#include "engine/audio/audio_source.h"
#include "framework/pool.h"
#include "framework/sound.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

namespace Quarno::Popups {

using R = PopupRecipes;

void RewardStage::Bind(engine::FieldBinder& b) {
  b.Field("currency", currency);
  b.Field("background", background);
  b.Field("decoration1", decoration1);
  b.Field("decoration2", decoration2);
  b.Field("sound", sound);
  b.Field("burst", burst);
  b.Field("closeDelay", closeDelay);
}

void RewardStage::Open(std::function<void()> onBurst) {
  Flash();
  Reveal(std::move(onBurst));
}

void RewardStage::Flash() { R::RewardFlash(background.Get()); }

void RewardStage::Reveal(std::function<void()> onBurst) {
  R::RewardIcon(currency.Get(), std::move(onBurst));
  R::LightRays(decoration1.Get());
  R::RewardDecoration(decoration2.Get());
}

// With the default closeDelay of 0.2 the icon and second decoration start leaving at 0.2 s, the
// backdrop at 0.3 s, gone at 0.5 s.
void RewardStage::Close() {
  if (Node* dim = background.Get()) {
    Tweener_Delay::Delay(dim, 0.3);
    R::InElastic(Tweener_Color::Fade(dim, 0.2, 0));
    dim->Sequence();
  }
  R::FadeOut(decoration1.Get(), 0, false);
  R::FadeOut(decoration2.Get(), closeDelay, true);
  R::FadeOut(currency.Get(), closeDelay, true);
}

int RewardStage::Burst(Pool* pool) {
  icons_.clear();
  return R::Burst(pool, background.Get(), burst, &icons_);
}

void RewardStage::PlaySound() {
  if (engine::AudioSource* s = sound.Get()) Audio::Sound::Play(s);
}

void RewardStage::ReleaseIcons() {
  Node* parent = background.Get();
  for (auto& ref : icons_) {
    Node* icon = ref.Get();
    // An icon that has landed may already be back in its pool or under another parent, so only
    // created icons still under the backdrop are destroyed.
    if (icon && icon->states.create && parent && icon->transform()->parent() == parent->transform()) icon->Destroy(true);
  }
  icons_.clear();
}

}  // namespace Quarno::Popups
