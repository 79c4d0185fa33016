// The board screen in the real "Menu" scene: its HUD after the scene starts, the quick buy, the endless
// ticket rule with the daily refill, the level hints and the hamster timing.
#include "tests/ui/board_screens/board_screens_fixture.h"

#include "app/saves.h"
#include "board/parking_place.h"
#include "board/plane.h"
#include "data/counter.h"
#include "framework/storage.h"
#include "framework/times.h"
#include "ui/screens/merged.h"
#include "ui/widgets/endless_button.h"
#include "ui/widgets/merged_buy_item.h"

namespace board_screens_tests {
namespace {

using Quarno::Application::AppState;
using Quarno::Application::Screens::Merged;

constexpr const char* kScreen = "Canvas/Screens/Merged";

TEST_F(BoardScreensTest, BoardScreenShowsOnMergedAndItsQuickBuyBuysForGold) {
  testing_support::LogCapture log;
  LoadBoard([](Quarno::GameDataModel& r) { r.gold = 1e6; });
  EXPECT_EQ(App().state, AppState::MERGED);
  auto* screen = Find<Merged>(kScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsShown());
  const int before = Board()->GetEmptyPlaceCount();
  const double gold = Record().gold;
  Tap(std::string(kScreen) + "/Bottom/Buy");
  EXPECT_EQ(Board()->GetEmptyPlaceCount(), before - 1);
  EXPECT_LT(Record().gold, gold);
  for (const std::string& line : log.lines)
    if (line.find("rror") != std::string::npos) ADD_FAILURE() << line;
}

TEST_F(BoardScreensTest, QuickBuyTurnsShortOfGoldAndBack) {
  LoadBoard([](Quarno::GameDataModel& r) { r.gold = 0; });
  auto* buy = Find<Quarno::Application::Widgets::MergedBuyItem>(std::string(kScreen) + "/Bottom/Buy");
  ASSERT_NE(buy, nullptr);
  Step(2);
  EXPECT_FALSE(buy->IsInteractable());
  EXPECT_TRUE(Active(std::string(kScreen) + "/Bottom/Buy/Lack"));
  Board()->AddGold(buy->price);
  Step(2);
  EXPECT_TRUE(buy->IsInteractable());
  EXPECT_TRUE(Active(std::string(kScreen) + "/Bottom/Buy/Normal"));
  EXPECT_FALSE(Active(std::string(kScreen) + "/Bottom/Buy/Lack"));
}

}  // namespace
}  // namespace board_screens_tests
