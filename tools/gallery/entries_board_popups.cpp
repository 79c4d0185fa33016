// The board's popups, each opened the way the board opens it, over a board a few levels in.
#include <functional>
#include <string>

#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "board/parking_place.h"
#include "data/game_config.h"
#include "data/user_level_item.h"
#include "framework/screen.h"
#include "tools/gallery/gallery.h"

namespace {

using Quarno::Application::MergedController;
using Quarno::Board::BoardPopupArgs;
using Quarno::Board::ParkingManager;

// Levels count from 1 and the table from 0, so Ball(4) points at ballList[3]. The pointer leads
// into the config's own table, and the level must lie between 1 and the table's size.
Quarno::BallItem* Ball(int level) { return &Quarno::GameConfig::GetInstance()->ballList[level - 1]; }

// Opens the popup bound as `which` in the board controller with the arguments `args` makes.
void Open(MergedController::PopupRef MergedController::Popups::*which, std::function<BoardPopupArgs()> args) {
  MergedController* c = MergedController::Current();
  ParkingManager* board = ParkingManager::Instance();
  if (!c || !board) return gallery::Fail("the board did not start");
  // The balls and gold come before the popup, so the arguments made at the end see the filled
  // board.
  for (int level : {2, 3, 5}) board->BuyNewBallByAd(level);
  board->AddGold(48200);
  // The member pointer picks the popup at run time, which lets one function serve every row of the
  // table. A dynamic_cast of null gives null, so an empty binding and a popup of another type end
  // in the same failure.
  Quarno::Popups::Popup* popup = (c->popups.*which).Get();
  auto* view = dynamic_cast<Quarno::Board::BoardPopupView*>(popup);
  if (!view) return gallery::Fail("popup not bound in the board controller");
  // The arguments are made here and not with the table, because some rows ask the board for a
  // place and it exists only once the scene runs.
  view->ShowFromBoard(args());
}

BoardPopupArgs Gold(double g) {
  BoardPopupArgs a;
  a.gold = g;
  return a;
}

// One gallery picture: the entry's name, the popup's member in the controller, and the function
// that makes its arguments at opening time.
struct Entry {
  const char* name;
  MergedController::PopupRef MergedController::Popups::*which;
  std::function<BoardPopupArgs()> args;
};

const Entry kEntries[] = {
    {"board_popup_get_gold", &MergedController::Popups::getGoldLayer, [] { return Gold(1530); }},
    {"board_popup_video_gold", &MergedController::Popups::getGoldVideoLayer, [] { return Gold(12400); }},
    {"board_popup_diamonds", &MergedController::Popups::getDiamondLayer, [] { BoardPopupArgs a; a.count = 100; return a; }},
    {"board_popup_offline", &MergedController::Popups::offline, [] { return Gold(86300); }},
    {"board_popup_gold_buff", &MergedController::Popups::goldBuffLayer, [] { return BoardPopupArgs{}; }},
    {"board_popup_booster", &MergedController::Popups::boosterLayer, [] { return BoardPopupArgs{}; }},
    {"board_popup_big_ball", &MergedController::Popups::getBigBall, [] { BoardPopupArgs a; a.ball = Ball(4); return a; }},
    {"board_popup_ball_upgrade", &MergedController::Popups::newBallUpgrade,
     [] { BoardPopupArgs a; a.ball = Ball(1); a.offer = Ball(3); return a; }},
    {"board_popup_ball_level", &MergedController::Popups::getNewBallLevel,
     [] { BoardPopupArgs a; a.place = ParkingManager::Instance()->GetPlace(0); a.ball = Ball(3); a.offer = Ball(5); return a; }},
    {"board_popup_new_level", &MergedController::Popups::newBallLevel, [] { BoardPopupArgs a; a.ball = Ball(6); return a; }},
    {"board_popup_upgrade_all", &MergedController::Popups::upgradeAllBall, [] { return BoardPopupArgs{}; }},
    {"board_popup_open_box", &MergedController::Popups::openBox, [] { return BoardPopupArgs{}; }},
    {"board_popup_ticket", &MergedController::Popups::buyTicket, [] { return BoardPopupArgs{}; }},
    {"board_popup_level_up", &MergedController::Popups::upgradeLv,
     [] {
       // Static because the arguments carry only this row's address, which must stay valid after
       // the lambda returns. The fields are set again on each call.
       static Quarno::UserLevelItem row;
       row.level = 7;
       row.diamond = 5;
       BoardPopupArgs a;
       a.userLevel = &row;
       return a;
     }},
    {"board_popup_level_up_gold", &MergedController::Popups::upgradeLv,
     [] {
       // A separate object from the row in the entry above, since each lambda has its own static.
       // This one also sets gold.
       static Quarno::UserLevelItem row;
       row.level = 12;
       row.gold = 250000;
       row.diamond = 10;
       BoardPopupArgs a;
       a.userLevel = &row;
       return a;
     }},
    {"board_popup_wheel_prize", &MergedController::Popups::wheelBox, [] { BoardPopupArgs a; a.count = 2; return a; }},
    {"board_popup_check_in", &MergedController::Popups::promotionLayer, [] { return BoardPopupArgs{}; }},
    {"board_popup_settings", &MergedController::Popups::settingUp, [] { return BoardPopupArgs{}; }},
    {"board_popup_gold_shop", &MergedController::Popups::buyGoldLayer, [] { return BoardPopupArgs{}; }},
    {"board_popup_tasks", &MergedController::Popups::dailyTask, [] { return BoardPopupArgs{}; }},
};

// The initializer does the registering during static initialization. It has to stay below
// kEntries: within one file, objects are initialized in the order they are defined.
[[maybe_unused]] const bool kRegistered = [] {
  for (const Entry& e : kEntries) {
    gallery::Register({e.name, "Menu", [e](gallery::Script& s) {
                         // The entry is captured by copy in both lambdas, as the step runs long
                         // after the loop. The waits come to 30 frames before opening and 90
                         // after.
                         s.Wait(0.5f).Do([e] { Open(e.which, e.args); }).Wait(1.5f);
                       }});
  }
  return true;
}();

}  // namespace
