// ConNotifications: shows the short toasts of a scene one at a time. Every kind of toast is its own
// Notification popup in the scene; the dispatcher hides the toast on screen before it shows the next.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "framework/node.h"
#include "framework/screen.h"

namespace Quarno::Application {

enum class NotificationType {
  NONE = 0,
  SCORE = 1,
  MISSION = 2,
  UNUSED = 3,
  NEEDVIP = 4,
  UNLOCKENDLESS = 5,
  NEEDRANKWIN = 6,
  NOTENOUGHGOLD = 7,
  NOTENOUGHDIAMOND = 8,
  NOEMPTYPLACE = 9,
  REMOVEERROR = 10,
};

class ConNotifications : public Node {
 public:
  using Toast = engine::Ref<Quarno::Popups::Popup>;

  // One toast per kind (set in the scene, possibly empty), in the order of NotificationType.
  Toast score, mission, unused, needVip, unlockEndLess, needRankWin;
  Toast current;  // the toast shown last
  Toast gold, diamond, place, removeError;

  // Hides the toast on screen, then shows the toast of `type` (NONE: the current one again).
  void Show(NotificationType type);
  // Hides the current toast when it is shown and runs `action` once it has gone; otherwise runs it at once.
  void Hide(std::function<void()> action);
  // The toast of a kind (null for NONE and unknown values).
  Quarno::Popups::Popup* ToastFor(NotificationType type) const;

  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application
