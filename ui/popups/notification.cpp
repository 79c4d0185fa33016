#include "ui/popups/notification.h"

#include "engine/core/registry.h"
#include "framework/node_position.h"
#include "framework/tweener_families.h"

ENGINE_REGISTER_COMPONENT(Quarno::Popups::Notification);

namespace Quarno::Popups {

bool Notification::CustomShow() {
  Create(true);
  Node_Position::SetPosition(this, 0, kHiddenY);
  Sequence({Tweener_Move::Move(this, kDropTime, 0, kShownY).SetEase(engine::Ease::OutElastic, 0.0f, 0.6f),
            Tweener_Delay::Delay(this, kRestTime), Tweener_Misc::Finish(this, [this] { ShowThenHide(); })});
  return true;
}

void Notification::ShowThenHide() {
  OnShow();
  Hide();
}

bool Notification::CustomHide() {
  StopTweens(false);
  Sequence({Tweener_Move::Move(this, kLeaveTime, 0, kHiddenY).SetEase(engine::Ease::InElastic, 0.0f, 0.6f),
            Tweener_Misc::Finish(this, [this] { Gone(); })});
  return true;
}

// Gone first, then the hide action: an action that shows this same toast again (the dispatcher asked for the
// same kind twice) finds it hidden and brings it back.
void Notification::Gone() {
  Destroy(true);
  OnHide();
}

}  // namespace Quarno::Popups
