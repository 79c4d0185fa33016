/*
 * Finds the board scene's controller and opens its popups, choosing by dynamic_cast whether a
 * popup takes arguments. The calls that need the controller resolve it through Controller, so
 * callers may pass null. DiamondReward falls back to crediting directly, while WheelBox falls back
 * to a log line.
 */
#include "ui/widgets/board_popups.h"

#include "app/controller.h"
#include "app/merged_controller.h"
#include "app/saves.h"
#include "board/parking_manager.h"
#include "data/game_data_dao.h"
#include "engine/core/log.h"
#include "framework/screen.h"
#include "ui/popups/currency_reward.h"

namespace Quarno::Application::Widgets {

MergedController* BoardPopups::Controller(MergedController* preferred) {
  if (preferred) return preferred;
  if (MergedController* c = MergedController::Current()) return c;
  // Inside this class the plain name Controller means the method, so the type needs its namespace.
  Application::Controller* app = Application::Controller::Instance();
  return app ? app->mergedController.Get() : nullptr;
}

bool BoardPopups::Show(Popups::Popup* popup, const Board::BoardPopupArgs& args) {
  if (!popup) return false;
  if (auto* view = dynamic_cast<Board::BoardPopupView*>(popup)) {
    view->ShowFromBoard(args);
  } else {
    popup->Show();
  }
  return true;
}

// Exactly one of the three routes runs: the promotion popup, a view given the amount as its count,
// or a direct credit to the board, else to the dao. The early returns keep the direct credit from
// following a popup.
void BoardPopups::DiamondReward(MergedController* controller, int diamonds) {
  MergedController* c = Controller(controller);
  Popups::Popup* popup = c ? c->popups.currency.promotion.Get() : nullptr;
  if (auto* reward = dynamic_cast<Popups::CurrencyPromotion*>(popup)) {
    reward->Show(diamonds);  // credits and writes the diamonds when its icons burst
    return;
  }
  if (auto* view = dynamic_cast<Board::BoardPopupView*>(popup)) {
    Board::BoardPopupArgs args;
    args.count = diamonds;
    view->ShowFromBoard(args);
    return;
  }
  // No reward popup that pays: credit here so the prize is kept.
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) {
    board->AddDiamond(diamonds);
  } else if (Application::Controller* app = Application::Controller::Instance(); app && app->dao) {
    app->dao->AddDiamond(diamonds);
  }
  Saves::BoardSoon();
}

void BoardPopups::WheelBox(MergedController* controller, WheelBoxKind kind) {
  MergedController* c = Controller(controller);
  Board::BoardPopupArgs args;
  args.count = kind;
  // Only the notice is replaced by the log line; SPEED, for example, logs kind 1.
  if (!c || !Show(c->popups.wheelBox.Get(), args)) engine::Log::Info("wheel prize " + std::to_string(kind));
}

void BoardPopups::Toast(MergedController* controller, int type) {
  if (MergedController* c = Controller(controller)) c->ShowNotification(type);
}

}  // namespace Quarno::Application::Widgets
