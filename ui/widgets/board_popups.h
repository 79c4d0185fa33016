// BoardPopups: how the board screens and widgets open the board scene's popups. The popups are bound in the
// board scene controller's `popups` record as framework popups; one that takes arguments implements
// Board::BoardPopupView and gets them, any other is shown plainly. A reward whose popup is missing from the
// scene is still paid, so a prize shown as won is never lost.
#pragma once

#include "board/board_links.h"

namespace Quarno::Popups {
class Popup;
}

namespace Quarno::Application {
class MergedController;
}

namespace Quarno::Application::Widgets {

class BoardPopups {
 public:
  // The kinds the wheel's prize popup shows (its argument).
  enum WheelBoxKind { BALLS = 0, SPEED = 1, PROFIT = 2 };

  // The running board scene's controller: `preferred` when set, else the registered one.
  static MergedController* Controller(MergedController* preferred = nullptr);

  // Shows `popup` with `args` (plainly when it takes none). False when there is no popup.
  static bool Show(Popups::Popup* popup, const Board::BoardPopupArgs& args = {});

  // The diamond reward popup that credits `diamonds` when its icons burst. Without that popup in the scene
  // the diamonds are credited at once.
  static void DiamondReward(MergedController* controller, int diamonds);

  // The wheel's prize notice of that kind (the prize itself is already applied).
  static void WheelBox(MergedController* controller, WheelBoxKind kind);

  // A toast of that NotificationType.
  static void Toast(MergedController* controller, int type);
};

}  // namespace Quarno::Application::Widgets
