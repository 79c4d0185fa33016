/*
 * Shows a badge on a button while its one-time reward is open, and pays that reward on a click.
 * OnCreate either drops the badge or animates it in, depending on the stored flag; OnPointerClick
 * sets the flag, sends the badge away and queues the payment on the button's own sequence.
 */
#include "ui/widgets/social_button.h"

#include <memory>

#include "app/merged_controller.h"
#include "app/saves.h"
#include "engine/core/registry.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/storage.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "services/ads_manager.h"
#include "ui/widgets/board_popups.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::SocialButton);

namespace Quarno::Application::Widgets {

void SocialButton::Bind(engine::FieldBinder& b) {
  Button::Bind(b);
  b.Field("controller", controller);
  b.Field("background", background);
  b.Field("index", index);
  b.Field("badgeStart", badgeStart);
  b.Field("badgeMove", badgeMove);
}

// An empty key counts as already rewarded, so such a button shows no badge and pays nothing.
bool SocialButton::Rewarded() const { return index.empty() || Storage::GetBool(index); }

void SocialButton::OnCreate() {
  Button::OnCreate();
  Node* badge = background.Get();
  if (!badge) return;
  if (Rewarded()) {
    badge->Destroy(true);
    return;
  }
  badge->Create(true);
  Node_Position::SetPosition(badge, badgeStart);
  Node_Color::SetFade(badge, 0);
  auto a = Tweener_Color::Fade(badge, 0.6, 1);
  a.SetEase(engine::Ease::OutElastic, 0, 0.6f);
  badge->Sequence({Tweener_Delay::Delay(badge, 1), a});
  // With the default fields the badge starts at y = 35 and settles at 35 - 100 = -65; the click
  // moves it by the same distance the other way.
  auto m = Tweener_Move::MoveBy(badge, 0.6, 0, -badgeMove);
  m.SetEase(engine::Ease::OutElastic, 0, 0.6f);
  badge->Sequence({Tweener_Delay::Delay(badge, 1), m});
}

void SocialButton::OnPointerClick() {
  Button::OnPointerClick();
  // A button placed in a prefab cannot bind the persistent ads object: it opens the social page itself.
  if (pointerClick.calls.empty())
    if (auto* ads = Services::AdsManager::Ins()) ads->OpenFacebook();
  Node* badge = background.Get();
  if (!badge || !badge->states.create || Rewarded()) return;
  // The flag and the diamonds are written together, before the popup shows, so a kill cannot pay twice.
  Storage::SetBool(index, true);
  Saves::PrefsSoon();
  // A click can land while the entrance is still waiting or moving, and its tweens would pull
  // against the exit.
  badge->StopTweens(false);
  engine::Ref<Node> ref(badge);
  auto f = Tweener_Color::Fade(badge, 0.6, 0);
  f.SetEase(engine::Ease::InElastic, 0, 0.6f);
  badge->Sequence({f});
  auto m = Tweener_Move::MoveBy(badge, 0.6, 0, badgeMove);
  m.SetEase(engine::Ease::InElastic, 0, 0.6f);
  badge->Sequence({m, Tweener_Misc::Finish(badge, [ref] {
                     if (Node* n = ref.Get()) n->Destroy(true);
                   })});
  // The reward follows 0.5 s later; hidden before that, the button still pays it.
  auto paid = std::make_shared<bool>(false);
  engine::Ref<MergedController> owner = controller;
  // Both the normal finish and a killed sequence call this, so the flag lets only the first
  // through. It is shared because each copy of the lambda must see the same value, and nothing
  // here captures the button itself.
  auto pay = [paid, owner] {
    if (*paid) return;
    *paid = true;
    BoardPopups::DiamondReward(owner.Get(), reward);
  };
  Tweener_Delay::Delay(this, 0.5);
  Tweener_Misc::Finish(this, pay);
  GetSequence().OnKill(pay);
  Sequence();
}

void SocialButton::OnDestroyed() {
  Button::OnDestroyed();
  if (Node* badge = background.Get()) badge->Destroy(true);
}

}  // namespace Quarno::Application::Widgets
