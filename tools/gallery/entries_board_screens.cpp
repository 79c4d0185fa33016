// The board's screens: the HUD over a mid-game board (and its side menu), the lucky wheel before, during and
// after a spin, both store tabs, the skin carousel on a discovered and on an undiscovered ball, and the run
// scene's seven-day calendar.
#include "app/controller.h"
#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_layout.h"
#include "framework/screen.h"
#include "tools/gallery/gallery.h"
#include "ui/screens/merged.h"

namespace {

using Quarno::Application::Controller;

// A player a few levels in: eight open places with balls of several levels, some gold and diamonds, the
// wheel and the shop tip unlocked; the board screen shown again so its badges follow the record.
void MidGame() {
  Controller* app = Controller::Instance();
  Quarno::Board::ParkingManager* board = Quarno::Board::ParkingManager::Instance();
  if (!app || !board) {
    gallery::Fail("the board did not start");
    return;
  }
  Quarno::GameDataModel& r = app->dao->dataModel;
  r.playerLevel = 6;
  r.diamond = 460;
  r.freeWheelCount = 1;
  r.nextWheelCountRecove = 0;
  board->ApplyPlayerLevel();
  for (int level : {1, 2, 3, 3, 5, 6}) board->BuyNewBallByAd(level);
  app->dao->SetLevel(6);
  board->RefreshLevelBall();
  board->SelBall(5);
  board->AddGold(184500);
  // The first show's own popups (check-in, offline income) closed, as the player would.
  if (engine::GameObject* popups = gallery::Find("Canvas/Popups"))
    for (engine::Transform* child : popups->transform()->children())
      if (auto* popup = child->gameObject()->GetComponent<Quarno::Popups::Popup>(); popup && popup->IsShown())
        popup->Hide();
  if (auto* screen = app->mergedController ? app->mergedController->screens.mergedLayer.Get() : nullptr) {
    screen->Hide();
    screen->Show();
  }
}

GALLERY_ENTRY("board_merged", "Menu", [](gallery::Script& s) { s.Do(MidGame).Wait(1.0f); });

// The timed offers over the board: the hamster 8 s after the show and the flying buff crossing the screen.
GALLERY_ENTRY("board_offers", "Menu", [](gallery::Script& s) {
  s.Do(MidGame).Do([] {
    Controller* app = Controller::Instance();
    auto* screen = app && app->mergedController
                       ? dynamic_cast<Quarno::Application::Screens::Merged*>(app->mergedController->screens.mergedLayer.Get())
                       : nullptr;
    if (!screen) return gallery::Fail("no board screen");
    screen->ShowFlyBuff();
  });
  s.Wait(8.6f);
});

GALLERY_ENTRY("board_merged_menu", "Menu", [](gallery::Script& s) {
  s.Do(MidGame).Wait(0.5f).Tap("Canvas/Screens/Merged/More/Show").Wait(0.8f);
});

GALLERY_ENTRY("board_wheel", "Menu", [](gallery::Script& s) {
  s.Do(MidGame).Wait(0.5f).Tap("Canvas/Screens/Merged/Top/Wheel/WheelButton").Wait(0.8f);
});

GALLERY_ENTRY("board_wheel_spinning", "Menu", [](gallery::Script& s) {
  s.Do(MidGame).Wait(0.5f).Tap("Canvas/Screens/Merged/Top/Wheel/WheelButton").Wait(0.8f);
  s.Tap("Canvas/Screens/Wheel/Root/Free").Wait(1.2f);
});

GALLERY_ENTRY("board_wheel_landed", "Menu", [](gallery::Script& s) {
  s.Do(MidGame).Wait(0.5f).Tap("Canvas/Screens/Merged/Top/Wheel/WheelButton").Wait(0.8f);
  s.Tap("Canvas/Screens/Wheel/Root/Free").Wait(5.5f);
});

GALLERY_ENTRY("board_store", "Menu", [](gallery::Script& s) {
  s.Do(MidGame).Wait(0.5f).Tap("Canvas/Screens/Merged/Top/Shop").Wait(0.5f);
});

GALLERY_ENTRY("board_store_boosters", "Menu", [](gallery::Script& s) {
  s.Do(MidGame).Wait(0.5f).Tap("Canvas/Screens/Merged/Top/Shop").Wait(0.5f);
  s.Tap("Canvas/Screens/Store/Root/Tabs/Tab2").Wait(0.5f);
});

GALLERY_ENTRY("board_skins", "Menu", [](gallery::Script& s) {
  s.Do(MidGame).Wait(0.5f).Tap("Canvas/Screens/Merged/Top/Skin").Wait(0.8f);
});

GALLERY_ENTRY("board_skins_locked", "Menu", [](gallery::Script& s) {
  s.Do(MidGame).Wait(0.5f).Tap("Canvas/Screens/Merged/Top/Skin").Wait(0.5f);
  s.Do([] {
    // One drag to the left: the next ball, not yet discovered.
    engine::GameObject* view = gallery::Find("Canvas/Screens/SkinLayer/Root/View");
    if (!view) return;
    const engine::Vector2 from = engine::UiLayout::ScreenRect(view).center();
    engine::ScriptedInput::Drag(engine::Time::frameCount() + 1, from, {from.x - 400, from.y}, 4);
  });
  s.Wait(0.8f);
});

// The run scene's seven-day calendar on its first day.
GALLERY_ENTRY("board_promotion", "Application", [](gallery::Script& s) {
  s.Wait(0.3f).Do([] {
    engine::GameObject* go = gallery::Find("Canvas/Screens/Promotion");
    auto* screen = go ? go->GetComponent<Quarno::Screens::Screen>() : nullptr;
    if (!screen) return gallery::Fail("no promotion screen");
    screen->Show();
  });
  s.Wait(1.5f);
});

}  // namespace
