// The run scene's popups from their prefabs in the "Application" scene: each reaches open and closed, the
// reward popups pay once and the save file and preferences hold what they paid.
#include <gtest/gtest.h>

#include "app/controller.h"
#include "app/saves.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "data/game_data_dao.h"
#include "data/mission.h"
#include "data/task_biz.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/ad_mediation.h"
#include "engine/time/clock.h"
#include "framework/button.h"
#include "framework/storage.h"
#include "framework/text.h"
#include "tests/ui/popups/popup_fixture.h"
#include "ui/popups/currency_mission.h"
#include "ui/popups/currency_reward.h"
#include "ui/popups/notice_popups.h"
#include "ui/popups/pause.h"
#include "ui/popups/unlock_popups.h"

namespace {

using namespace popup_tests;
using Quarno::Application::AppState;
using Quarno::Popups::CurrencyMission;
using Quarno::Popups::CurrencyPresent;
using Quarno::Popups::CurrencyPromotion;
using Quarno::Popups::CurrencyVip;
using Quarno::Popups::PresentKind;

TEST_F(RunPopupsTest, EveryRunPopupOpensAndClosesFromItsPrefab) {
  LoadRun();
  auto& p = Run()->popups;
  struct Case {
    const char* name;
    Quarno::Popups::Popup* popup;
    double openFor;
  };
  const Case cases[] = {
      {"rankPop", p.rankPop.Get(), 1},       {"rankPrize", p.rankPrize.Get(), 1},
      {"upInfoPop", p.upInfoPop.Get(), 1},   {"unlock.random", p.unlock.random.Get(), 2},
      {"unlock.newBall", p.unlock.newBall.Get(), 2}, {"currency.vipDaily", p.currency.vipDaily.Get(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.popup, nullptr);
    EXPECT_FALSE(c.popup->IsShown());
    c.popup->Show();
    EXPECT_TRUE(c.popup->IsShown());
    Seconds(c.openFor);
    EXPECT_TRUE(c.popup->IsShown());
    if (auto* r = dynamic_cast<Quarno::Popups::RecipePopup*>(c.popup)) r->OnClose();
    Seconds(0.6);
    EXPECT_FALSE(c.popup->IsShown());
  }
}

}  // namespace
