/*
 * Takes one payment at a time and reports its outcome through a shared state. Pay marks the state
 * pending, locks the button and gets an answer, at once for free or diamond payments and through a
 * callback for videos. Finish reports a paid video, or shakes the button on failure, then unlocks
 * it and runs the caller's result. The state outlives the helper, so a late answer can tell that
 * the helper is gone.
 */
#include "ui/widgets/paying_button.h"

#include "data/app_context.h"
#include "data/game_data_dao.h"
#include "framework/tweener_families.h"
#include "services/ads_manager.h"
#include "services/um_constants.h"
#include "ui/screens/screen_recipe.h"

namespace Quarno::Application::Widgets {

void Payment::Bind(engine::FieldBinder& b) {
  b.Enum("kind", kind, {"FREE", "DIAMONDS", "VIDEO"});
  b.Field("price", price);
  b.Field("placement", placement);
  b.Field("report", report);
}

// Callbacks still under way hold the state and read this flag before they use the helper or its
// caller.
PayingButton::~PayingButton() { state_->alive = false; }

void PayingButton::Shake(Node* node, std::function<void()> end) {
  if (!node || !node->gameObject()->activeInHierarchy()) {
    if (end) end();
    return;
  }
  // Both the kill and the finish callback share this one function; the first to run empties it, so
  // the second does nothing.
  auto once = std::make_shared<std::function<void()>>(std::move(end));
  auto run = [once] {
    if (!*once) return;
    auto f = std::move(*once);
    *once = nullptr;
    f();
  };
  // The moves add up to 0, which brings the node back to its start.
  static constexpr double kMoves[] = {10, -20, 20, -10};
  for (double dx : kMoves) {
    auto t = Tweener_Move::MoveBy(node, 0.1, dx, 0);
    Screens::ScreenRecipe::ApplyEase(t, Screens::ScreenRecipe::EaseKind::IN_SINE);
  }
  node->GetSequence().OnKill(run);
  Tweener_Misc::Finish(node, run);
  node->Sequence();
}

bool PayingButton::Pay(Payment::Kind kind, const std::string& placementOrEmpty, Result done) {
  Payment p;
  p.kind = kind;
  p.placement = placementOrEmpty;
  return Pay(p, std::move(done));
}

void PayingButton::Finish(const std::shared_ptr<State>& state, bool paid, const Result& done, const Payment& payment) {
  if (!state->pending) return;  // a second answer for one request
  // Holds copies of the state, result and button instead of the helper, since it may run after a
  // shake that outlasts it.
  auto give = [state, paid, done, button = button] {
    // Cleared before the result runs, so the caller may start another payment from inside it.
    state->pending = false;
    if (!state->alive) return;
    if (Quarno::Entities::Button* b = button.Get()) b->SetInteractions(state->wasInteractable);
    if (done) done(paid);
  };
  if (paid) {
    if (payment.kind == Payment::Kind::VIDEO && !payment.report.empty())
      if (auto* ads = Services::AdsManager::Ins()) ads->AfEvent(Services::UMConstants::umVideo, payment.report);
    give();
  } else if (shakeOnFailure && state->alive) {
    Shake(button.Get(), give);
  } else {
    give();
  }
}

bool PayingButton::Pay(const Payment& payment, Result done) {
  if (state_->pending) return false;
  state_->pending = true;
  if (Quarno::Entities::Button* b = button.Get()) {
    // Remembered so that a button that was already locked is not unlocked by the result.
    state_->wasInteractable = b->IsInteractable();
    b->SetInteractions(false);
  }
  auto state = state_;
  switch (payment.kind) {
    case Payment::Kind::FREE:
      Finish(state, true, done, payment);
      break;
    case Payment::Kind::DIAMONDS: {
      GameDataDao* dao = AppContext::Get().Dao();
      // A negative price is refused, as it would pass the balance test. With 30 diamonds a price
      // of 30 is paid and 31 fails.
      const bool enough = dao && payment.price >= 0 && dao->dataModel.diamond >= payment.price;
      if (enough) dao->SpendDiamond(payment.price);
      Finish(state, enough, done, payment);
      break;
    }
    case Payment::Kind::VIDEO: {
      auto* ads = Services::AdsManager::Ins();
      if (!ads) {
        Finish(state, false, done, payment);
        break;
      }
      // The answer may come after this helper is gone: only the shared state is touched then.
      ads->ShowRewardedVideo(payment.placement, [this, state, done, payment](bool earned) {
        if (!state->alive) {
          state->pending = false;
          return;
        }
        Finish(state, earned, done, payment);
      });
      break;
    }
  }
  return true;
}

}  // namespace Quarno::Application::Widgets
