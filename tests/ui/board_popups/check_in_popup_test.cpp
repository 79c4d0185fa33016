// The seven-day check-in calendar over eight days of a moved clock, one day skipped: each opening offers
// the next day's reward once, the take closes the calendar once, and the video doubles the day and leaves the
// calendar open with the taken mark.
#include <gtest/gtest.h>

#include "engine/time/clock.h"
#include "tests/ui/board_popups/board_popups_fixture.h"
#include "ui/popups/promotion_layer.h"
#include "ui/widgets/display_promotion_element.h"

namespace {

using namespace board_popup_tests;
using Quarno::Application::Widgets::PromotionDayState;
using Quarno::Popups::PromotionLayer;

class CheckInPopupTest : public BoardPopupsTest {
 protected:
  PromotionLayer* Calendar() { return dynamic_cast<PromotionLayer*>(Scene()->popups.promotionLayer.Get()); }
  int Today() {
    for (size_t i = 0; i < Calendar()->elements.size(); ++i)
      if (Calendar()->elements[i]->GetState() == PromotionDayState::CURRENT) return static_cast<int>(i);
    return -1;
  }
  void Open() {
    Calendar()->Show();
    Seconds(0.6);
  }
  void CloseAll() {
    if (Calendar()->IsShown()) Calendar()->OnClose();
    Seconds(3);  // the diamond popup's burst and close too
  }
};

TEST_F(CheckInPopupTest, EightDaysWithOneSkippedTakeTheSevenDaysInOrderThenStartOver) {
  LoadBoard();
  ASSERT_NE(Calendar(), nullptr);
  ASSERT_EQ(Calendar()->elements.size(), 7u);
  // Days since the first opening; day 3 is skipped. What a skip does: nothing is lost or missed, the next
  // opening offers the next day of the calendar.
  const int days[] = {0, 1, 2, 4, 5, 6, 7, 8};
  const int expectedCell[] = {0, 1, 2, 3, 4, 5, 6, 0};
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("day " + std::to_string(days[k]));
    engine::Clock::SetFixedLocal(board_tests::kNoon + days[k] * 86400);
    Open();
    ASSERT_TRUE(Calendar()->IsShown());
    EXPECT_EQ(Board()->popLayerNum, 1);
    EXPECT_FALSE(Board()->HasTodyCheckIn());
    EXPECT_TRUE(Calendar()->buttons.btnGet->gameObject()->activeSelf());
    EXPECT_FALSE(Calendar()->nodeHasCheckIn->gameObject()->activeSelf());
    ASSERT_EQ(Today(), expectedCell[k]);
    const int amount = Calendar()->elements[Today()]->Amount();
    const int before = Record().diamond;
    const bool video = k % 2 == 1;
    if (video) {
      Videos({Outcome::WATCH});
      Calendar()->OnVideo();
      Seconds(3);
      // Days 1 to 6 stay open with the taken mark; the seventh closes the calendar.
      EXPECT_EQ(Calendar()->IsShown(), expectedCell[k] != 6);
      if (Calendar()->IsShown()) {
        EXPECT_TRUE(Calendar()->nodeHasCheckIn->gameObject()->activeSelf());
        EXPECT_FALSE(Calendar()->buttons.btnGet->gameObject()->activeSelf());
      }
    } else {
      Calendar()->OnGet();
      Calendar()->OnGet();  // a second tap takes nothing
      Seconds(3);
      EXPECT_FALSE(Calendar()->IsShown());
    }
    CloseAll();
    EXPECT_EQ(Record().diamond - before, amount * (video ? 2 : 1));
    EXPECT_EQ(OnDisk().diamond, Record().diamond);
    EXPECT_EQ(Board()->popLayerNum, 0);
    // The same day again: taken, nothing more to take.
    Open();
    EXPECT_TRUE(Board()->HasTodyCheckIn());
    EXPECT_TRUE(Calendar()->nodeHasCheckIn->gameObject()->activeSelf());
    EXPECT_EQ(Today(), -1);
    const int again = Record().diamond;
    Calendar()->OnGet();
    CloseAll();
    EXPECT_EQ(Record().diamond, again);
  }
}

}  // namespace

// The task panel: rows built once from the template, the mission row below the daily rows, the tabs, and the
// daily reset on a board-screen show after the day boundary.
#include "data/game_config.h"
#include "data/task_item.h"
#include "framework/node_position.h"
#include "ui/popups/daily_task.h"
#include "ui/widgets/daily_task_element.h"

namespace {

using namespace board_popup_tests;

TEST_F(BoardPopupsTest, TheTaskPanelListsItsRowsOnceAndDailyTasksResetAfterTheDayBoundary) {
  LoadBoard();
  auto* panel = dynamic_cast<Quarno::Popups::DailyTask*>(Scene()->popups.dailyTask.Get());
  ASSERT_NE(panel, nullptr);
  const int layers = Board()->popLayerNum;
  panel->Show();
  Step(2);
  ASSERT_TRUE(panel->IsShown());
  EXPECT_EQ(Board()->popLayerNum, layers);  // it never holds the board
  auto* config = Quarno::GameConfig::GetInstance();
  ASSERT_EQ(panel->dailyTasks.size(), config->dailyTaskList.size() + 1);
  EXPECT_EQ(panel->missions.size(), config->achievementList.size());
  // The rows one step apart from the top, the mission row below them (never on top of a daily row).
  const double top = panel->rowTop, step = panel->rowStep;
  for (size_t i = 0; i + 1 < panel->dailyTasks.size(); ++i)
    EXPECT_FLOAT_EQ(Quarno::Node_Position::GetPositionY(panel->dailyTasks[i]), top - step * static_cast<double>(i));
  const double below = std::min(panel->missionRowY, top - step * static_cast<double>(config->dailyTaskList.size()));
  EXPECT_FLOAT_EQ(Quarno::Node_Position::GetPositionY(panel->dailyTasks.back()), below);
  EXPECT_TRUE(panel->pages.section1->gameObject()->activeSelf());
  EXPECT_FALSE(panel->pages.section2->gameObject()->activeSelf());
  panel->OnSection2();
  EXPECT_FALSE(panel->pages.section1->gameObject()->activeSelf());
  EXPECT_TRUE(panel->pages.section2->gameObject()->activeSelf());
  panel->OnClose();
  Step(2);
  EXPECT_FALSE(panel->IsShown());
  const size_t rows = panel->dailyTasks.size();
  panel->Show();
  Step(2);
  EXPECT_EQ(panel->dailyTasks.size(), rows);  // built once
  EXPECT_TRUE(panel->pages.section1->gameObject()->activeSelf());
  panel->OnClose();
  Step(2);

  // A task done today stays done on a show the same day and is reset by the first show of the next day.
  ASSERT_FALSE(config->dailyTaskList.size() == 0);
  Quarno::TaskItem& task = config->dailyTaskList[0];
  task.progress = task.target;
  task.state = 1;
  auto& screen = Scene()->screens.mergedLayer;
  screen->Hide();
  screen->Show();
  Step(2);
  EXPECT_EQ(task.state, 1);
  engine::Clock::SetFixedLocal(board_tests::kNoon + 86400);
  screen->Hide();
  screen->Show();
  Step(2);
  EXPECT_EQ(task.state, 0);
  EXPECT_EQ(task.progress, 0);
}

}  // namespace
