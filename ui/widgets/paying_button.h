// PayingButton: the one way a screen, widget or popup pays for an action (for free, with diamonds, or with a
// rewarded video). It locks its button from the first tap until the result, shakes it when the payment fails,
// and hands the result to the caller exactly once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/field_binder.h"
#include "engine/core/object.h"
#include "framework/button.h"

namespace Quarno::Application::Widgets {

// What pays for an action; bound from the owner's prefab.
struct Payment {
  enum class Kind { FREE, DIAMONDS, VIDEO };
  Kind kind = Kind::VIDEO;
  int price = 0;           // DIAMONDS: taken from the board record
  std::string placement;   // VIDEO: the rewarded-video placement asked for
  std::string report;      // VIDEO: the placement name reported with UMConstants::umVideo when it paid
  void Bind(engine::FieldBinder& b);
};

class PayingButton {
 public:
  // `paid` is false when the video was refused or failed, or the diamonds did not suffice.
  using Result = std::function<void(bool paid)>;

  PayingButton() = default;
  explicit PayingButton(Quarno::Entities::Button* b) : button(b) {}
  ~PayingButton();
  PayingButton(const PayingButton&) = delete;
  PayingButton& operator=(const PayingButton&) = delete;

  engine::Ref<Quarno::Entities::Button> button;  // locked and shaken; may be empty
  bool shakeOnFailure = true;

  // Starts the payment unless one is pending (then returns false and does nothing else). The button is not
  // interactable until the result; then its interactions are restored and `done` runs once: at once when paid,
  // after the failed-video shake when not. `done` is dropped when this helper is gone by then.
  bool Pay(const Payment& payment, Result done);
  bool Pay(Payment::Kind kind, const std::string& placementOrEmpty, Result done);
  // A payment is waiting for its result.
  bool busy() const { return state_ && state_->pending; }

  // The failed-video shake: MoveBy 0.1 s of (10, 0), (-20, 0), (20, 0), (-10, 0), each InSine, back to where
  // the node was; then `end`, which also runs when the shake is stopped first (the node hidden).
  static void Shake(Node* node, std::function<void()> end = nullptr);

 private:
  struct State {
    bool pending = false;
    bool alive = true;
    bool wasInteractable = true;
  };
  void Finish(const std::shared_ptr<State>& state, bool paid, const Result& done, const Payment& payment);
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Quarno::Application::Widgets
