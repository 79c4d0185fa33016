/*
 * Builds the animations that the popups share from delays, fades, scales, turns and moves on the
 * node passed in. Many methods first create loose tweens on a node and then call Sequence() on it,
 * which gathers those into one chain; a second group started afterwards runs beside the first.
 * Entrances set the start values before any tween, so a node reused from an earlier showing begins
 * from the same look. Burst alone works on several nodes, which it borrows from a pool and which
 * return there by themselves.
 */
#include "ui/popups/popup_recipe.h"

#include "framework/node_color.h"
#include "framework/node_misc.h"
#include "framework/node_position.h"
#include "framework/node_rotation.h"
#include "framework/node_scale.h"
#include "framework/button.h"
#include "framework/math.h"
#include "framework/pool.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "ui/widgets/paying_button.h"

namespace Quarno::Popups {

using engine::Ease;

void PopupRecipe::Bind(engine::FieldBinder& b) {
  // The names stand in the order of RecipeKind's values, 0 to 3; a new kind has to be added in the
  // same place in both.
  b.Enum("kind", kind, {"NONE", "DROP_IN", "REVEAL", "OWN"});
  b.Field("dimAlpha", dimAlpha);
  b.Field("startY", startY);
  b.Field("drop", drop);
  b.Field("closeStartY", closeStartY);
  b.Field("createElement", createElement);
  b.Field("counts", counts);
  b.Field("slowLightSpin", slowLightSpin);
  b.Field("lightRays", lightRays);
  b.Field("videoPulse", videoPulse);
}

void BurstValues::Bind(engine::FieldBinder& b) {
  b.Field("count", count);
  b.Field("rangeX", rangeX);
  b.Field("minY", minY);
  b.Field("maxY", maxY);
}

void PopupRecipes::InElastic(engine::Tween t) {
  if (t) t.SetEase(Ease::InElastic, 0.0f, 0.6f);
}

void PopupRecipes::OutElastic(engine::Tween t) {
  if (t) t.SetEase(Ease::OutElastic, 0.0f, 0.6f);
}

// Three chains run side by side: the fade, the growth and the turn. The turn has no delay, so the
// rays are already rotating when they become visible at 0.3 s. Incremental looping continues from
// the angle reached, 10, 20, 30 degrees, instead of jumping back to 0.
void PopupRecipes::LightRays(Node* light) {
  if (!light) return;
  light->Create(true);
  Node_Color::SetFade(light, 0);
  Node_Scale::SetScale(light, 0);
  Node_Rotation::SetRotation(light, 0, 0, 0);
  Tweener_Delay::Delay(light, 0.3);
  OutElastic(Tweener_Color::Fade(light, 0.6, 0.4));
  light->Sequence();
  Tweener_Delay::Delay(light, 0.3);
  OutElastic(Tweener_Scale::Scale(light, 0.6, 1));
  light->Sequence();
  light->Sequence({Tweener_Rotate::RotateBy(light, 1, 0, 0, 10),
                   Tweener_Misc::Loops(light, engine::LoopType::Incremental)});
}

void PopupRecipes::SlowLightSpin(Node* light) {
  if (!light) return;
  light->Sequence({Tweener_Rotate::RotateBy(light, 8, 0, 0, 720),
                   Tweener_Misc::Loops(light, engine::LoopType::Incremental)});
}

// The swings around 1 get smaller and end exactly at 1, so the pause and the next round start from
// normal size. One round lasts 0.5 + 6 * 0.2 + 1 = 2.7 s.
void PopupRecipes::VideoButtonPulse(Node* button) {
  if (!button) return;
  button->Sequence({Tweener_Delay::Delay(button, 0.5), Tweener_Scale::Scale(button, 0.2, 1.3),
                    Tweener_Scale::Scale(button, 0.2, 0.9), Tweener_Scale::Scale(button, 0.2, 1.2),
                    Tweener_Scale::Scale(button, 0.2, 0.95), Tweener_Scale::Scale(button, 0.2, 1.1),
                    Tweener_Scale::Scale(button, 0.2, 1), Tweener_Delay::Delay(button, 1),
                    Tweener_Misc::Loops(button)});
}

void PopupRecipes::FailedVideoShake(Node* button, std::function<void()> end) {
  Application::Widgets::PayingButton::Shake(button, std::move(end));
}

void PopupRecipes::RewardFlash(Node* background) {
  if (!background) return;
  background->Create(true);
  Node_Color::SetColor(background, 1, 1, 1, 1);
  background->Sequence({Tweener_Delay::Delay(background, 0.05),
                        Tweener_Color::Color(background, 0.3, 0.12, 0.12, 0.12, 1)});
}

void PopupRecipes::RewardIcon(Node* icon, std::function<void()> burst) {
  if (!icon) return;
  icon->Create(true);
  Node_Color::SetFade(icon, 0);
  Node_Scale::SetScale(icon, 0);
  Tweener_Delay::Delay(icon, 0.5);
  if (burst) Tweener_Misc::Finish(icon, std::move(burst));
  OutElastic(Tweener_Scale::Scale(icon, 0.6, 1));
  icon->Sequence();
  Tweener_Delay::Delay(icon, 0.5);
  OutElastic(Tweener_Color::Fade(icon, 0.6, 1));
  icon->Sequence();
}

void PopupRecipes::RewardDecoration(Node* decoration) {
  if (!decoration) return;
  decoration->Create(true);
  Node_Color::SetFade(decoration, 0);
  Node_Scale::SetScale(decoration, 0);
  Tweener_Delay::Delay(decoration, 0.2);
  OutElastic(Tweener_Scale::Scale(decoration, 0.6, 1));
  decoration->Sequence();
  Tweener_Delay::Delay(decoration, 0.2);
  OutElastic(Tweener_Color::Fade(decoration, 0.6, 1));
  decoration->Sequence();
}

// Returns 0 without a pool or a pool reference, and stops early when the pool hands out no icon,
// so the result can be below values.count.
int PopupRecipes::Burst(Pool* pool, Node* parent, const BurstValues& values,
                        std::vector<engine::Ref<Node>>* startedIcons) {
  if (!pool || !pool->GetReference()) return 0;
  int started = 0;
  for (int i = 0; i < values.count; ++i) {
    Node* icon = pool->Create();
    if (!icon) break;
    Node_Misc::SetParent(icon, parent, false);
    if (engine::RectTransform* r = icon->components.rectTransform) {
      // Positions are taken from the backdrop's centre, whatever the icon's template anchors to.
      r->anchorMin = r->anchorMax = engine::Vector2(0.5f, 0.5f);
    }
    // A pooled icon comes back faded to 0 from its last flight, so its look is reset before it is
    // used again.
    Node_Color::SetFade(icon, 1);
    Node_Scale::SetScale(icon, 0);
    Node_Rotation::SetRotation(icon, 0, 0, 0);
    Node_Position::SetPosition(icon, Math::Random(-values.rangeX, values.rangeX),
                               Math::Random(values.minY, values.maxY), 0);
    // Pop after a short random wait, rest a random moment, then fall while fading and go back to the pool.
    const double before = Math::Random(0.0, 0.1);
    const double rest = Math::Random(0.0, 0.2);
    // The wait covers the random start, the 0.6 s pop and the rest. With before = 0.05 and rest =
    // 0.1 it is 0.75 s, and the icon is gone at 0.95 s; the longest life is about 1 s.
    const double wait = before + 0.6 + rest;
    icon->Sequence({Tweener_Delay::Delay(icon, before),
                    Tweener_Scale::Scale(icon, 0.6, 1).SetEase(Ease::OutElastic, 3.0f, 0.0f)});
    // Fade and fall use the same wait and the same 0.2 s, so the icon returns to the pool just as
    // its fall ends. Changing one duration means changing the other.
    icon->Sequence({Tweener_Delay::Delay(icon, wait), Tweener_Color::Fade(icon, 0.2, 0).SetEase(Ease::InSine),
                    Tweener_Misc::Finish(icon, [icon] { icon->Destroy(true); })});
    const double fall = Math::Random(-400.0, -200.0);
    icon->Sequence({Tweener_Delay::Delay(icon, wait), Tweener_Move::MoveBy(icon, 0.2, 0, fall).SetEase(Ease::InSine)});
    if (startedIcons) startedIcons->emplace_back(icon);
    ++started;
  }
  return started;
}

// Running tweens are stopped first so that an endless pulse or an unfinished entrance cannot work
// against the closing. The node is left invisible, not destroyed; that is up to the caller.
void PopupRecipes::FadeOut(Node* node, double delay, bool scale) {
  if (!node) return;
  node->StopTweens(false);
  Tweener_Delay::Delay(node, delay);
  InElastic(Tweener_Color::Fade(node, 0.2, 0));
  node->Sequence();
  if (!scale) return;
  Tweener_Delay::Delay(node, delay);
  InElastic(Tweener_Scale::Scale(node, 0.2, 0));
  node->Sequence();
}

// Interactions go off at once, before the delay, so the button takes no tap while it waits to
// leave. A node that is not a Button skips this and is only moved and faded.
void PopupRecipes::ButtonOut(Node* button, double delay, double dy) {
  if (!button) return;
  if (auto* b = dynamic_cast<Entities::Button*>(button)) b->SetInteractions(false);
  button->StopTweens(false);
  Tweener_Delay::Delay(button, delay);
  InElastic(Tweener_Move::MoveBy(button, 0.2, 0, dy));
  button->Sequence();
  Tweener_Delay::Delay(button, delay);
  InElastic(Tweener_Color::Fade(button, 0.2, 0));
  button->Sequence();
}

}  // namespace Quarno::Popups
