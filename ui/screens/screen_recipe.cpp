/*
 * Turns data-driven recipes into tween chains on a node. ScreenRecipe::Play first puts the node in
 * its start state, then queues a delay and a tween, applies the ease and closes them with
 * Sequence(), with the end callback on the main chain only. A slide or pop may start a second
 * chain, so that a fade runs beside the movement. LoopRecipe::Play queues its steps into one
 * endlessly looping chain. The Bind methods fill the recipes and ScreenValues from named fields.
 */
#include "ui/screens/screen_recipe.h"

#include <memory>

#include "framework/button.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/node_scale.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

namespace Quarno::Application::Screens {

namespace {

// Runs a callback once, whichever of the chain's end or its kill comes first.
struct Once {
  // Emptied by the first call, which turns later calls into no-ops.
  std::function<void()> f;
  void operator()() {
    if (!f) return;
    auto g = std::move(f);
    // Cleared before g runs, because a moved-from std::function has no guaranteed state and the
    // callback may itself stop the chain and come back here.
    f = nullptr;
    g();
  }
};

// A negative value leaves the button as it is, 1 turns it on and other values turn it off. Nodes
// that aren't buttons are passed over, so recipes can be played on plain images and texts too.
void SetInteractions(Node* node, int interactive) {
  if (interactive < 0) return;
  if (auto* button = dynamic_cast<Quarno::Entities::Button*>(node)) button->SetInteractions(interactive == 1);
}

}  // namespace

void ScreenRecipe::ApplyEase(engine::Tween& tween, EaseKind ease) {
  if (!tween) return;
  switch (ease) {
    case EaseKind::NONE: break;
    case EaseKind::OUT_ELASTIC: tween.SetEase(engine::Ease::OutElastic, 0.0f, 0.6f); break;
    case EaseKind::IN_ELASTIC: tween.SetEase(engine::Ease::InElastic, 0.0f, 0.6f); break;
    case EaseKind::IN_SINE: tween.SetEase(engine::Ease::InSine); break;
    case EaseKind::IN_OUT_SINE: tween.SetEase(engine::Ease::InOutSine); break;
    case EaseKind::OUT_BACK: tween.SetEase(engine::Ease::OutBack); break;
    case EaseKind::LINEAR: tween.SetEase(engine::Ease::Linear); break;
  }
}

// The start state is set at once, before the delay, so an entering node already waits at its start
// place, alpha or scale. The callback is moved into a shared Once, since the chains outlive this
// call and both the finish step and the kill hook may need it.
void ScreenRecipe::Play(Node* node, std::function<void()> end, bool alsoWhenStopped) const {
  if (!node || kind == Kind::NONE) {
    if (end) end();
    return;
  }
  auto once = std::make_shared<Once>(Once{std::move(end)});
  // Closes the chain just built, with the end step and its guard when it is the main one.
  auto close = [&](bool main) {
    // Only the main chain carries the end step. The kill hook and the finish step share one Once,
    // so a chain that finishes and is then killed still runs the callback a single time.
    if (main && once->f) {
      if (alsoWhenStopped) node->GetSequence().OnKill([once] { (*once)(); });
      Tweener_Misc::Finish(node, [once] { (*once)(); });
    }
    node->Sequence();
  };
  // Builds a fade as a chain of its own with the recipe's delay, time and ease. When it
  // accompanies a move, both cover the same span: with delay 0.2 and time 0.6 they run from 0.2 s
  // to 0.8 s.
  auto fadeChain = [&](double to, bool main) {
    Tweener_Delay::Delay(node, delay);
    auto t = Tweener_Color::Fade(node, time, to);
    ApplyEase(t, ease);
    close(main);
  };
  const bool hasMove = move.x != 0 || move.y != 0;
  switch (kind) {
    case Kind::SLIDE_IN: {
      node->Create(true);
      if (alpha >= 0) Node_Color::SetFade(node, alpha);
      if (place) Node_Position::SetPosition(node, from.x, from.y);
      SetInteractions(node, interactive);
      Tweener_Delay::Delay(node, delay);
      auto t = Tweener_Move::MoveBy(node, time, move.x, move.y);
      ApplyEase(t, ease);
      close(true);
      // The extra fade needs a start alpha of exactly 0. With alpha 0.5, or -1 for unchanged, the
      // node slides in without a change of alpha, even when `fade` is set.
      if (fade && alpha == 0) fadeChain(1.0, false);
      break;
    }
    case Kind::POP_IN: {
      node->Create(true);
      if (alpha >= 0) Node_Color::SetFade(node, alpha);
      if (place) Node_Position::SetPosition(node, from.x, from.y);
      // Scaled to 0 before the delay is queued, otherwise the node would show at full size until
      // the pop began.
      Node_Scale::SetScale(node, 0.0);
      SetInteractions(node, interactive);
      Tweener_Delay::Delay(node, delay);
      auto t = Tweener_Scale::Scale(node, time, 1.0);
      ApplyEase(t, ease);
      close(true);
      if (fade && alpha == 0) fadeChain(1.0, false);
      break;
    }
    case Kind::FADE_IN:
      node->Create(true);
      if (place) Node_Position::SetPosition(node, from.x, from.y);
      // Starts from 0 whatever `alpha` says; that field isn't read for this kind.
      Node_Color::SetFade(node, 0.0);
      SetInteractions(node, interactive);
      fadeChain(fadeTo, true);
      break;
    case Kind::SLIDE_OUT:
      // The default of -1 means off here, unlike in the other kinds, so a leaving button stops
      // reacting at once. An explicit 1 keeps it active while it leaves.
      SetInteractions(node, interactive < 0 ? 0 : interactive);
      // Stops a running entry or loop, which would otherwise go on changing the node during the
      // exit.
      node->StopTweens(false);
      if (hasMove) {
        Tweener_Delay::Delay(node, delay);
        auto t = Tweener_Move::MoveBy(node, time, move.x, move.y);
        ApplyEase(t, ease);
        close(true);
      }
      // The fade becomes the main chain only when there is no move, so the end callback is never
      // attached to both.
      if (fade) fadeChain(0.0, !hasMove);
      // With neither move nor fade no chain is built, so the callback runs immediately, without
      // waiting for `delay` or `time`.
      if (!hasMove && !fade) (*once)();
      break;
    case Kind::MOVE_TO:
    case Kind::MOVE_BY: {
      if (create) node->Create(true);
      if (place) Node_Position::SetPosition(node, from.x, from.y);
      if (alpha >= 0) Node_Color::SetFade(node, alpha);
      SetInteractions(node, interactive);
      Tweener_Delay::Delay(node, delay);
      auto t = kind == Kind::MOVE_TO ? Tweener_Move::Move(node, time, move.x, move.y, 0)
                                     : Tweener_Move::MoveBy(node, time, move.x, move.y);
      ApplyEase(t, ease);
      close(true);
      break;
    }
    // `place` and `interactive` are not applied for this kind; only the alpha changes.
    case Kind::FADE_TO:
      if (create) node->Create(true);
      if (alpha >= 0) Node_Color::SetFade(node, alpha);
      fadeChain(fadeTo, true);
      break;
    case Kind::SCALE_TO: {
      if (create) node->Create(true);
      SetInteractions(node, interactive);
      Tweener_Delay::Delay(node, delay);
      auto t = Tweener_Scale::Scale(node, time, scaleTo);
      ApplyEase(t, ease);
      close(true);
      break;
    }
    case Kind::NONE: break;
  }
}

void ScreenRecipe::Bind(engine::FieldBinder& b) {
  // The names stand in the same order as the values of Kind; keep the two lists in step when
  // adding a kind.
  b.Enum("kind", kind, {"NONE", "SLIDE_IN", "POP_IN", "FADE_IN", "SLIDE_OUT", "MOVE_TO", "MOVE_BY", "FADE_TO", "SCALE_TO"});
  b.Field("place", place);
  b.Field("from", from);
  b.Field("alpha", alpha);
  b.Field("delay", delay);
  b.Field("time", time);
  b.Field("move", move);
  b.Field("fade", fade);
  b.Field("fadeTo", fadeTo);
  b.Field("scaleTo", scaleTo);
  b.Enum("ease", ease, {"NONE", "OutElastic", "InElastic", "InSine", "InOutSine", "OutBack", "Linear"});
  b.Field("interactive", interactive);
  b.Field("create", create);
}

void LoopRecipe::Play(Node* node) const {
  if (!node || kind == Kind::NONE || steps.empty()) return;
  if (delayBefore > 0) Tweener_Delay::Delay(node, delayBefore);
  // In each step x is the amount and y the seconds: (1.2, 0.3) with SCALE scales to 1.2 in 0.3 s.
  // Scale steps are absolute targets, moves and rotations are relative.
  for (const engine::Vector2& s : steps) {
    switch (kind) {
      case Kind::SCALE: Tweener_Scale::Scale(node, s.y, s.x); break;
      case Kind::MOVE_Y: Tweener_Move::MoveBy(node, s.y, 0, s.x); break;
      case Kind::ROTATE_Y: Tweener_Rotate::RotateBy(node, s.y, 0, s.x, 0); break;
      case Kind::ROTATE_Z: Tweener_Rotate::RotateBy(node, s.y, 0, 0, s.x); break;
      case Kind::NONE: break;
    }
  }
  if (delayAfter > 0) Tweener_Delay::Delay(node, delayAfter);
  // -1 loops without end. With a single ROTATE_Z step of (90, 1), Incremental goes on to 90, 180,
  // 270 degrees, while Restart jumps back to the start angle each second.
  Tweener_Misc::Loops(node, -1, incremental ? engine::LoopType::Incremental : engine::LoopType::Restart);
  node->Sequence();
}

void LoopRecipe::Bind(engine::FieldBinder& b) {
  b.Enum("kind", kind, {"NONE", "SCALE", "MOVE_Y", "ROTATE_Y", "ROTATE_Z"});
  b.Field("delayBefore", delayBefore);
  b.Field("steps", steps);
  b.Field("delayAfter", delayAfter);
  b.Field("incremental", incremental);
}

void ScreenValues::Bind(engine::FieldBinder& b) {
  b.Field("screenEvent", screenEvent);
  b.Field("dim", dim);
  b.Field("hideDelay", hideDelay);
  b.Field("flashIn", flashIn);
  b.Field("flashOut", flashOut);
  b.Field("sceneFade", sceneFade);
}

}  // namespace Quarno::Application::Screens
