// The board screen in the real "Menu" scene: its HUD after the scene starts, the quick buy, the endless
// ticket rule with the daily refill, the level hints and the hamster timing.
#include "tests/ui/board_screens/board_screens_fixture.h"

#include "app/saves.h"
#include "board/parking_place.h"
#include "board/plane.h"
#include "data/counter.h"
#include "framework/storage.h"
#include "framework/times.h"
#include "engine/scene/scene_manager.h"
#include "ui/screens/merged.h"
#include "ui/widgets/endless_button.h"
#include "ui/widgets/merged_buy_item.h"

namespace board_screens_tests {
namespace {

using Quarno::Application::AppState;
using Quarno::Application::Screens::Merged;

constexpr const char* kScreen = "Canvas/Screens/Merged";

TEST_F(BoardScreensTest, BoardScreenShowsOnMergedAndItsQuickBuyBuysForGold) {
  // Capturing starts before the load so that errors logged while the scene loads are caught too.
  testing_support::LogCapture log;
  LoadBoard([](Quarno::GameDataModel& r) { r.gold = 1e6; });
  EXPECT_EQ(App().state, AppState::MERGED);
  auto* screen = Find<Merged>(kScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsShown());
  // One purchase must take up exactly one empty place and some gold. The price is not fixed here,
  // so the gold is merely required to drop.
  const int before = Board()->GetEmptyPlaceCount();
  const double gold = Record().gold;
  Tap(std::string(kScreen) + "/Bottom/Buy");
  EXPECT_EQ(Board()->GetEmptyPlaceCount(), before - 1);
  EXPECT_LT(Record().gold, gold);
  // Leaving out the first letter matches both "Error" and "error". A match fails the test but lets
  // the remaining lines be reported.
  for (const std::string& line : log.lines)
    if (line.find("rror") != std::string::npos) ADD_FAILURE() << line;
}

// With 0 gold the button is disabled and shows its Lack part. Both follow the gold within two
// frames, without the screen being shown again.
TEST_F(BoardScreensTest, QuickBuyTurnsShortOfGoldAndBack) {
  LoadBoard([](Quarno::GameDataModel& r) { r.gold = 0; });
  auto* buy = Find<Quarno::Application::Widgets::MergedBuyItem>(std::string(kScreen) + "/Bottom/Buy");
  ASSERT_NE(buy, nullptr);
  Step(2);
  EXPECT_FALSE(buy->IsInteractable());
  EXPECT_TRUE(Active(std::string(kScreen) + "/Bottom/Buy/Lack"));
  // Adds exactly the price to an empty purse, which tests the boundary: gold equal to the price is
  // enough to buy.
  Board()->AddGold(buy->price);
  Step(2);
  EXPECT_TRUE(buy->IsInteractable());
  EXPECT_TRUE(Active(std::string(kScreen) + "/Bottom/Buy/Normal"));
  EXPECT_FALSE(Active(std::string(kScreen) + "/Bottom/Buy/Lack"));
}

}  // namespace
}  // namespace board_screens_tests

namespace board_screens_tests {
namespace {

using Quarno::Application::Screens::Merged;

// Gives null when the layer holds a screen of another type, and the callers here use the result
// without a check.
Merged* BoardScreen(Quarno::Application::MergedController* c) {
  return dynamic_cast<Merged*>(c->screens.mergedLayer.Get());
}

TEST_F(BoardScreensTest, EndlessButtonSpendsATicketThatIsSavedOrOffersMoreWithNone) {
  LoadBoard([](Quarno::GameDataModel& r) {
    r.ticketCount = 0;
    // The next check lies an hour ahead, so showing the screen does not refill the tickets and the
    // count stays at the 0 set above.
    r.nextTickCheckTime = Quarno::Times::Now() + 3600;  // no refill today
  });
  // The level is set after the load has already shown the screen, hence the hide and show before
  // the button is tapped.
  App().counter->values.level = 6;
  auto* screen = BoardScreen(Scene());
  screen->Hide();
  screen->Show();
  Step(2);
  Tap("Canvas/Screens/Merged/Bottom/Endless");
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu") << "no ticket: the run is not started";
  if (auto* offer = Scene()->popups.buyTicket.Get()) { EXPECT_TRUE(offer->IsShown()) << "the ticket offer opens"; }
  // The offer must be gone before the next tap, which would otherwise land on a popup instead of
  // the button.
  CloseBoardPopups();
  Record().ticketCount = 1;
  // Two frames are enough for the tap to spend the ticket and set the mode, and the checks run
  // before the scene changes.
  Tap("Canvas/Screens/Merged/Bottom/Endless", 2);
  EXPECT_EQ(Record().ticketCount, 0);
  EXPECT_EQ(App().counter->mode, Quarno::CounterMode::ENDLESS);
  // A second data object reads the same folder and file, so the count comes from what was written
  // and not from the record in memory.
  Quarno::GameDataDao saved;
  saved.saveDir = App().dao->saveDir;
  saved.saveFileName = App().dao->saveFileName;
  saved.Load();
  EXPECT_EQ(saved.dataModel.ticketCount, 0) << "the spend is on disk before the run scene takes over";
}

TEST_F(BoardScreensTest, TicketsRefillOncePerDayAndBoughtOnesStay) {
  struct Case {
    int tickets, after;
  };
  // The refill raises the count to 3 and does not add 3: 0 and 2 both end at 3, while 5 is already
  // above it and stays.
  for (const Case c : {Case{0, 3}, Case{2, 3}, Case{5, 5}}) {
    LoadBoard([c](Quarno::GameDataModel& r) {
      r.ticketCount = c.tickets;
      // Zero is long past, so the refill is due at the first show.
      r.nextTickCheckTime = 0;
    });
    EXPECT_EQ(Record().ticketCount, c.after) << c.tickets;
    // 1 is below the refill level, so a second refill on the same day would show up as 3.
    Record().ticketCount = 1;
    auto* screen = BoardScreen(Scene());
    screen->Hide();
    screen->Show();
    EXPECT_EQ(Record().ticketCount, 1) << "once per local day";
    // Each case needs a fresh application and record. The closing SetUp also leaves a live fixture
    // for the TearDown that the test framework runs at the end.
    TearDown();
    SetUp();
  }
}

TEST_F(BoardScreensTest, PlayerLevelSetsTheWheelAndShopHintsAndTheHamster) {
  struct Case {
    int level;
    bool wheel, redDot, tip, hamster;
  };
  // Levels 4, 5 and 6 sit around the two thresholds: the wheel appears at 5, the shop's red dot
  // shows at 5 alone, and the tip and hamster come at 6.
  const Case cases[] = {{4, false, false, false, false}, {5, true, true, false, false}, {6, true, false, true, true}};
  for (const Case& c : cases) {
    LoadBoard([&c](Quarno::GameDataModel& r) {
      r.playerLevel = c.level;
      // No free spin is left and the next is an hour away, so the FreeTip must stay hidden even
      // where the wheel shows.
      r.freeWheelCount = 0;
      r.nextWheelCountRecove = Quarno::Times::Now() + 3600;
    });
    SCOPED_TRACE(c.level);
    EXPECT_EQ(Active("Canvas/Screens/Merged/Top/Wheel"), c.wheel);
    EXPECT_FALSE(Active("Canvas/Screens/Merged/Top/Wheel/WheelButton/FreeTip"));
    EXPECT_EQ(Active("Canvas/Screens/Merged/Top/Shop/RedDot"), c.redDot);
    EXPECT_EQ(Active("Canvas/Screens/Merged/Top/Shop/ShopTip"), c.tip);
    auto* screen = BoardScreen(Scene());
    screen->Hide();
    screen->Show();  // the hamster's 8 s count from this show
    // The two waits bracket the 8 s: about 7.5 s is too early at any level, and about 8.5 s is
    // late enough for level 6.
    Seconds(7.5f);
    EXPECT_FALSE(screen->HamsterShown());
    Seconds(1.0f);
    EXPECT_EQ(screen->HamsterShown(), c.hamster) << "8 s after the show, from player level 6";
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace board_screens_tests

#include "board/parking_place.h"
#include "engine/ui/event_system.h"

namespace board_screens_tests {
namespace {

// Player level 12 opens twelve places, and a press at the centre of any of them must not be taken
// by a Canvas object.
TEST_F(BoardScreensTest, TheHudLeavesEveryOpenPlaceToThePointer) {
  LoadBoard([](Quarno::GameDataModel& r) { r.playerLevel = 12; });
  ASSERT_EQ(Board()->openPlaceCount, 12);
  for (int i = 0; i < 12; ++i) {
    engine::GameObject* place = Board()->places[i]->gameObject();
    engine::GameObject* hit = engine::EventSystem::Raycast(engine::UiLayout::ScreenRect(place).center());
    const std::string path = hit ? hit->Path() : "";
    // rfind with position 0 tests for a prefix, so npos means the path does not start with
    // "Canvas/". A ray that hits nothing gives an empty path and passes as well.
    EXPECT_EQ(path.rfind("Canvas/", 0), std::string::npos) << "place " << i << " is covered by " << path;
  }
}

}  // namespace
}  // namespace board_screens_tests
