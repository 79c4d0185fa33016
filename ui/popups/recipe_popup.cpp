/*
 * Plays a popup's opening and closing as tweens chosen by recipe.kind. CustomShow and CustomHide
 * dispatch to the drop-in or reveal functions, which call the hooks a derived popup overrides and
 * skip any node reference that is not set. An opening creates the popup, then calls OnShow, then
 * starts its tweens. A closing starts its tweens beside a 0.5 s timer on the popup itself, and
 * that timer leads to OnHideFinished, OnHide and the destruction of the node. OnShow and OnHide
 * also keep the open-popup count, with counted_ pairing each raise with one lowering.
 */
#include "ui/popups/recipe_popup.h"

#include "engine/core/registry.h"
#include "engine/core/handler_list.h"
#include "framework/button.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/node_scale.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

namespace Quarno::Popups {

using R = PopupRecipes;

void RecipePopup::Bind(engine::FieldBinder& b) {
  Popup::Bind(b);
  b.Field("recipe", recipe);
  b.Field("background", background);
  b.Field("rootNode", rootNode);
  b.Field("decoration", decoration);
  b.Field("element1", element1);
  b.Field("title1", title1);
  b.Field("closeButton", closeButton);
  b.Field("videoButton", videoButton);
  b.Field("otherButtons", otherButtons);
}

void RecipePopup::OnClose() { Hide(hideAction); }

void RecipePopup::ShakeVideoButton(std::function<void()> end) {
  R::FailedVideoShake(videoButton.Get(), std::move(end));
}

// OnHide comes before Destroy, so the count and CleanUp are dealt with before the node is
// destroyed.
void RecipePopup::OnHideFinished() {
  OnHide();
  Destroy(true);
}

void RecipePopup::OnShow() {
  Popup::OnShow();
  // counted_ keeps a second OnShow without an OnHide between from raising the count twice.
  if (!recipe.counts || counted_) return;
  // With no counter counted_ stays false, so the matching OnHide lowers nothing.
  if (int* count = PopLayerCounter()) {
    ++*count;
    counted_ = true;
  }
}

void RecipePopup::OnHide() {
  Popup::OnHide();
  if (counted_) {
    // Cleared even if the counter is gone by now, so a repeated OnHide cannot lower the count
    // twice.
    counted_ = false;
    // The board resets the count when its screen opens; a popup closing after that never takes it below 0.
    if (int* count = PopLayerCounter(); count && *count > 0) --*count;
  }
  CleanUp();
}

bool RecipePopup::CustomShow() {
  switch (recipe.kind) {
    case RecipeKind::DROP_IN: DropInOpening(); return true;
    case RecipeKind::REVEAL: RevealOpening(); return true;
    // False reports that no recipe ran; the hooks, such as BeforeOpening, are then not called from
    // here.
    default: return false;
  }
}

bool RecipePopup::CustomHide() {
  switch (recipe.kind) {
    case RecipeKind::DROP_IN: BeforeClosing(); DropInClosing(); return true;
    case RecipeKind::REVEAL: BeforeClosing(); RevealClosing(); return true;
    default: return false;
  }
}

// Dim and panel run side by side: the panel is in place after 0.3 s, while the dim waits 0.05 s
// and reaches recipe.dimAlpha at 0.35 s. AfterOpening is called once these tweens are started, not
// when they end.
void RecipePopup::DropInOpening() {
  BeforeOpening();
  Create(true);
  OnShow();
  if (recipe.slowLightSpin) R::SlowLightSpin(decoration.Get());
  BeforeDim();
  if (Node* dim = background.Get()) {
    dim->Create(true);
    Node_Color::SetColor(dim, 0, 0, 0, 0);
    dim->Sequence({Tweener_Delay::Delay(dim, 0.05), Tweener_Color::Fade(dim, 0.3, recipe.dimAlpha)});
  }
  if (Node* panel = rootNode.Get()) {
    // MoveBy is relative, so the start height is set at each opening. The panel comes to rest at
    // startY - drop: a startY of 500 and a drop of 100 would end at 400.
    Node_Position::SetPositionY(panel, recipe.startY);
    Node_Color::SetFade(panel, 0);
    R::InElastic(Tweener_Move::MoveBy(panel, 0.3, 0, -recipe.drop));
    // Ends the move's own sequence here, so that the fade below forms a second one and runs
    // alongside it instead of after it.
    panel->Sequence();
    R::InElastic(Tweener_Color::Fade(panel, 0.3, 1));
    Tweener_Misc::Finish(panel, [this] { OnPanelShown(); });
    panel->Sequence();
  }
  if (recipe.lightRays) R::LightRays(decoration.Get());
  if (recipe.videoPulse) R::VideoButtonPulse(videoButton.Get());
  AfterOpening();
}

void RecipePopup::DropInClosing() {
  if (Node* dim = background.Get()) {
    Tweener_Delay::Delay(dim, 0.1);
    R::InElastic(Tweener_Color::Fade(dim, 0.2, 0));
    dim->Sequence();
  }
  if (Node* panel = rootNode.Get()) {
    // A close can come during the opening, whose tweens would otherwise work against the move and
    // fade below.
    panel->StopTweens(false);
    Tweener_Delay::Delay(panel, 0);
    R::InElastic(Tweener_Move::MoveBy(panel, 0.2, 0, 100));
    panel->Sequence();
    Tweener_Delay::Delay(panel, 0);
    R::InElastic(Tweener_Color::Fade(panel, 0.2, 0));
    panel->Sequence();
  }
  // The timer sits on the popup, not on the dim or panel, so the popup is finished even if neither
  // is set. Its 0.5 s outlasts the dim, which ends at 0.1 + 0.2 = 0.3 s.
  Sequence({Tweener_Delay::Delay(this, 0.5), Tweener_Misc::Finish(this, [this] { OnHideFinished(); })});
}

// The parts arrive in turn: the title from 0 to 0.6 s, the element from 0.2 to 0.8 s, the close
// button from 1 to 1.6 s. OnElementShown hangs on the element's fade, so without element1 it is
// not called.
void RecipePopup::RevealOpening() {
  BeforeOpening();
  Create(true);
  OnShow();
  if (Node* element = element1.Get()) {
    if (recipe.createElement) element->Create(true);
    Node_Color::SetFade(element, 0);
    Node_Scale::SetScale(element, 0);
    Tweener_Delay::Delay(element, 0.2);
    R::OutElastic(Tweener_Scale::Scale(element, 0.6, 300));
    element->Sequence();
    Tweener_Delay::Delay(element, 0.2);
    R::OutElastic(Tweener_Color::Fade(element, 0.6, 1));
    Tweener_Misc::Finish(element, [this] { OnElementShown(); });
    element->Sequence();
  }
  if (Node* title = title1.Get()) {
    title->Create(true);
    Node_Color::SetFade(title, 0);
    Node_Position::SetPosition(title, 0, -300);
    R::OutElastic(Tweener_Move::MoveBy(title, 0.6, 0, -200));
    title->Sequence();
    R::OutElastic(Tweener_Color::Fade(title, 0.6, 1));
    title->Sequence();
  }
  RevealContent();
  R::RewardFlash(background.Get());
  R::LightRays(decoration.Get());
  if (Node* close = closeButton.Get()) {
    close->Create(true);
    Node_Color::SetFade(close, 0);
    Node_Scale::SetScale(close, 1);
    // The rise of 200 starts here, so the button rests at closeStartY + 200.
    Node_Position::SetPosition(close, 0, recipe.closeStartY);
    // The field holds a plain Node, so a node that is no Button is still animated and just skips
    // this step.
    if (auto* button = dynamic_cast<Entities::Button*>(close)) button->SetInteractions(true);
    Tweener_Delay::Delay(close, 1);
    R::OutElastic(Tweener_Color::Fade(close, 0.6, 1));
    close->Sequence();
    Tweener_Delay::Delay(close, 1);
    R::OutElastic(Tweener_Move::MoveBy(close, 0.6, 0, 200));
    close->Sequence();
  }
}

void RecipePopup::RevealClosing() {
  if (Node* dim = background.Get()) {
    Tweener_Delay::Delay(dim, 0.3);
    R::InElastic(Tweener_Color::Fade(dim, 0.2, 0));
    dim->Sequence();
  }
  R::FadeOut(decoration.Get(), 0, false);
  if (Node* title = title1.Get()) {
    title->StopTweens(false);
    R::InElastic(Tweener_Move::MoveBy(title, 0.2, 0, 100));
    title->Sequence();
    R::InElastic(Tweener_Color::Fade(title, 0.2, 0));
    title->Sequence();
  }
  R::FadeOut(element1.Get(), 0.2, true);
  R::ButtonOut(closeButton.Get(), 0, -100);
  for (auto& other : otherButtons) R::ButtonOut(other.Get(), 0, -100);
  // The backdrop's fade also ends at 0.3 + 0.2 = 0.5 s, so a longer closing step needs a longer
  // timer.
  Sequence({Tweener_Delay::Delay(this, 0.5), Tweener_Misc::Finish(this, [this] { OnHideFinished(); })});
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::RecipePopup);
ENGINE_REGISTER_METHOD(Quarno::Popups::RecipePopup, OnClose);

}  // namespace Quarno::Popups
