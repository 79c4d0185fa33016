/*
 * Shows on the run menu's button how many paid cards the day has left, and opens the card panel on
 * a click. OnStart looks up the children and the click listener, then Start fills the view from
 * the stored counters. The demo component at the end sets up the manager for a scene without a run
 * controller.
 */
#include "scratch/scratchers_enter_btn.h"

#include <string>

#include "engine/core/field_binder.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "framework/button.h"
#include "framework/tweener_families.h"
#include "scratch/scratch_card_manager.h"

namespace Quarno::Scratch {

namespace {
constexpr const char* kIdle = "scratch.idle";
}

void ScratchersEnterBtn::OnStart() {
  engine::Transform* t = transform();
  // Children are found by name; a missing one leaves its reference as it was, and UpdateData tests
  // each before use.
  if (engine::Transform* h = t->Find("Hand")) hand = h->gameObject();
  if (engine::Transform* r = t->Find("redTip")) redTip = r->gameObject();
  if (engine::Transform* n = t->Find("txtScrapingNum")) txtNum = n->gameObject()->GetComponent<engine::Text>();
  if (engine::Transform* i = t->Find("Icon")) icon = i->gameObject()->GetComponent<Node>();
  if (auto* button = gameObject()->GetComponent<Entities::Button>()) {
    // The listener holds a Ref, not a bare this, and tests it at the click, so a button that is
    // gone is not called.
    engine::Ref<ScratchersEnterBtn> self(this);
    button->pointerClick.AddListener([self] {
      if (ScratchersEnterBtn* b = self.Get()) b->OnClick();
    });
  }
}

void ScratchersEnterBtn::Start() {
  Node::Start();
  UpdateData();
}

void ScratchersEnterBtn::OnClick() { ScratchCardManager::instance().ShowCard(); }

// A snapshot of the counters: later changes show only after another call. With a limit of 10, 3
// used cards read "7/10" and 12 read "0/10".
void ScratchersEnterBtn::UpdateData() {
  const int limit = ScratchCardPrefs::dailyLimit;
  const int used = ScratchCardPrefs::GetTodayUsedTimes();
  const bool left = used < limit;
  if (engine::GameObject* tip = redTip.Get()) tip->SetActive(left);
  if (engine::Text* text = txtNum.Get()) text->text = std::to_string(std::max(0, limit - used)) + "/" + std::to_string(limit);
  if (Node* node = icon.Get()) {
    // Starts the wobble only if it is not running, so repeated calls do not stack sequences. One
    // round lasts 0.15 + 0.3 + 0.15 + 1.4 = 2 seconds.
    if (left && !animating) {
      node->Sequence({Tweener_Rotate::Rotate(node, 0.15, 0, 0, 8), Tweener_Rotate::Rotate(node, 0.3, 0, 0, -8),
                      Tweener_Rotate::Rotate(node, 0.15, 0, 0, 0), Tweener_Delay::Delay(node, 1.4),
                      Tweener_Misc::Loops(node), Tweener_Misc::Name(node, kIdle)});
    } else if (!left && animating) {
      // The tweens stop first, as they may halt in mid-tilt; the rotation is then set without
      // being overwritten.
      node->StopTweens();
      node->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    }
  }
  animating = left;
  if (engine::GameObject* h = hand.Get(); h && h->activeSelf() && !left) h->SetActive(false);
}

// A one-time pulse of 0.8 seconds including the delay, ending at scale 1.
void ScratchersEnterBtn::ShowBtnAnim() {
  Sequence({Tweener_Delay::Delay(this, 0.3), Tweener_Scale::Scale(this, 0.2, 1.35), Tweener_Scale::Scale(this, 0.15, 1),
            Tweener_Scale::Scale(this, 0.1, 1.05), Tweener_Scale::Scale(this, 0.05, 1)});
}

void ScratchersEnterBtn::Bind(engine::FieldBinder& b) { Node::Bind(b); }

void ScratchersDemo::Start() {
  // Setup goes first: it clears the wanted flag and outdates running loads, so it would undo a
  // show made before it.
  ScratchCardManager::instance().Setup(transBtnEnter.Get(), uiRoot.Get(), nullptr);
  ScratchCardManager::instance().ShowEnterButton();
}

void ScratchersDemo::Bind(engine::FieldBinder& b) {
  b.Field("uiRoot", uiRoot);
  b.Field("transBtnEnter", transBtnEnter);
}

}  // namespace Quarno::Scratch

ENGINE_REGISTER_COMPONENT(Quarno::Scratch::ScratchersEnterBtn);
ENGINE_REGISTER_COMPONENT(Quarno::Scratch::ScratchersDemo);
