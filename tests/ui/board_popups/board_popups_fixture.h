// The board popups' tests: the "Menu" scene headless at a fixed local time, with scripted video outcomes and
// helpers that read the board record as a restart would.
#pragma once

#include <string>
#include <vector>

#include "app/saves.h"
#include "data/ball_item.h"
#include "engine/services/ad_mediation.h"
#include "tests/board/board_fixture.h"
#include "ui/popups/board_offer.h"
#include "ui/popups/buff_offer.h"
#include "ui/popups/currency_offer.h"
#include "ui/popups/upgrade_lv.h"
#include "ui/popups/wheel_box.h"

namespace board_popup_tests {

using Outcome = engine::AdShowOutcome;
using Quarno::Board::BoardPopupArgs;
using Quarno::Popups::Popup;

class BoardPopupsTest : public board_tests::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Each frame counts as exactly 1/60 s, which lets Seconds turn a time into a fixed number of
    // frames.
    engine::Application::Get().SetFrameSecondsOverride(1.0f / 60.0f);
    engine::Input::SetScreen(1080, 1920, 420);
    ads.initDelay = 0;
    ads.loadLatency = 0;
    // A scripted video lasts 0.5 s, so a test must step at least 30 frames after OnVideo before it
    // reads the outcome.
    ads.showSeconds = 0.5;
    engine::AdMediation::Get().Configure(ads);
  }
  // Replaces the whole list of outcomes and configures the mediation again with the delays from
  // SetUp; call it before the press that asks for a video.
  void Videos(std::vector<Outcome> outcomes) {
    ads.shows = std::move(outcomes);
    engine::AdMediation::Get().Configure(ads);
  }
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
  // Levels count from 1, so Row(2) is ballList[1] and Row(0) is out of range. The pointer leads
  // into the shared list itself, not to a copy.
  Quarno::BallItem* Row(int level) { return &Quarno::GameConfig::GetInstance()->ballList[level - 1]; }
  int LevelSum() {
    int sum = 0;
    for (int i = 0; i < ParkingManager::placeCount; ++i) sum += LevelOn(i);
    return sum;
  }
  // What a restart would find in the board record.
  Quarno::GameDataModel OnDisk() {
    // Flush first, then load through a separate DAO on the same file, so the result comes from the
    // saved record rather than the live one.
    Quarno::Application::Saves::FlushNow();
    Quarno::GameDataDao disk;
    disk.saveDir = Quarno::Application::Controller::Get().dao->saveDir;
    disk.saveFileName = Quarno::Application::Controller::Get().dao->saveFileName;
    disk.Load();
    return disk.dataModel;
  }
  // Finds the popup's concrete type by casting and calls the handler of that name; a name not
  // listed for that type does nothing.
  void Call(Popup* p, const std::string& method) {
    if (auto* c = dynamic_cast<Quarno::Popups::CurrencyOffer*>(p)) {
      if (method == "OnGet") c->OnGet();
      if (method == "OnVideo") c->OnVideo();
    } else if (auto* b = dynamic_cast<Quarno::Popups::BuffOffer*>(p)) {
      if (method == "OnFree") b->OnFree();
      if (method == "OnDiamond") b->OnDiamond();
      if (method == "OnVideo") b->OnVideo();
    } else if (auto* o = dynamic_cast<Quarno::Popups::BoardOffer*>(p)) {
      if (method == "OnGet") o->OnGet();
      if (method == "OnVideo") o->OnVideo();
    } else if (auto* u = dynamic_cast<Quarno::Popups::UpgradeLv*>(p)) {
      if (method == "OnGet") u->OnGet();
      if (method == "OnVideo") u->OnVideo();
    } else if (auto* w = dynamic_cast<Quarno::Popups::WheelBox*>(p)) {
      if (method == "OnGet") w->OnGet();
    }
    // Handled outside the chain because closing goes through RecipePopup, so the popup must derive
    // from it.
    if (method == "OnClose") dynamic_cast<Quarno::Popups::RecipePopup*>(p)->OnClose();
  }
  engine::AdMediationSettings ads;
};

}  // namespace board_popup_tests
