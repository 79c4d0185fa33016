// The seven-day calendar screen of the run scene: the day moves on at most once a day, a gap of more than two
// days starts the week again, and the screen shows with its seven cells and its double button.
#include "tests/ui/board_screens/board_screens_fixture.h"

#include "framework/storage.h"
#include "framework/times.h"
#include "ui/screens/promotion.h"
#include "ui/widgets/display_promotion_element.h"

namespace board_screens_tests {
namespace {

using Quarno::Application::Screens::Promotion;

TEST_F(BoardScreensTest, CalendarDayMovesOnOncePerDayAndRestartsAfterAGap) {
  struct Step {
    int shiftHours;
    int day;
    const char* why;
  };
  const Step steps[] = {
      {0, 1, "first show ever"},   {1, 1, "the same day"},        {25, 2, "the next day"},
      {25, 3, ""},                 {25, 4, ""},                   {25, 5, ""},
      {25, 6, ""},                 {25, 7, ""},                   {25, 1, "the eighth day starts the week again"},
      {25, 2, "and the ninth is day 2"}, {49, 1, "more than two days away: day 1"},
  };
  for (const Step& s : steps) {
    engine::Clock::Shift(static_cast<int64_t>(s.shiftHours) * 3600);
    EXPECT_EQ(Promotion::AdvanceDay(), s.day) << s.why;
    EXPECT_EQ(Quarno::Storage::GetInt(Promotion::indexKey), s.day);
  }
}

TEST_F(BoardScreensTest, CalendarShowsInTheRunSceneWithItsDaysAndDoubleButton) {
  Quarno::Application::Controller::Get();
  engine::AdMediation::Get().Configure(sdk);
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
  Step(20);
  auto* screen = Find<Promotion>("Canvas/Screens/Promotion");
  ASSERT_NE(screen, nullptr);
  screen->Show();
  Step(90);
  EXPECT_TRUE(screen->IsShown());
  EXPECT_EQ(screen->GetIndex(), 1);
  ASSERT_EQ(screen->elements.size(), 7u);
  for (auto& e : screen->elements) EXPECT_TRUE(e->states.create);
  EXPECT_TRUE(Active("Canvas/Screens/Promotion/Panel/Double"));
  screen->Hide();
  Step(90);
  EXPECT_FALSE(screen->IsShown());
  for (auto& e : screen->elements) EXPECT_FALSE(e->states.create);
}

}  // namespace
}  // namespace board_screens_tests
