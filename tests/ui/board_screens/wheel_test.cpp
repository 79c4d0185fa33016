// The lucky wheel through scripted taps in the board scene: the free spin's 8-hour refill with the clock moved
// forward and back, spins for a video and for diamonds, the prize paid is the one drawn, the draw's odds on a
// fixed board, and the board's layer count around an early close.
#include <array>
#include <map>

#include "tests/ui/board_screens/board_screens_fixture.h"

#include "app/saves.h"
#include "data/game_data_model.h"
#include "engine/storage/data_directory.h"
#include "engine/ui/image.h"
#include "framework/math.h"
#include "framework/times.h"
#include "ui/screens/wheel.h"
#include "ui/widgets/display_wheel.h"

namespace board_screens_tests {
namespace {

using Quarno::Application::Screens::Wheel;
using Quarno::Application::Widgets::DisplayWheel;
using Quarno::Application::Widgets::WheelRewardType;

constexpr const char* kWheel = "Canvas/Screens/Wheel";
constexpr const char* kWheelButton = "Canvas/Screens/Merged/Top/Wheel/WheelButton";

// A spin runs as Open, a tap on one of the spin buttons, Land, Dismiss, Close. Land has to come
// before Dismiss, since the prize notice follows the landing.
class WheelTest : public BoardScreensTest {
 protected:
  // A board at the wheel's unlock level, with gold income and a full free spin count to start.
  void LoadWheelBoard(int diamonds = 0) {
    LoadBoard([diamonds](Quarno::GameDataModel& r) {
      r.playerLevel = 5;
      r.diamond = diamonds;
      // The stored count is 0, but a refill time of 0 is long past, so the first opening finds one
      // free spin. Tests that want none set the refill time an hour ahead.
      r.freeWheelCount = 0;
      r.nextWheelCountRecove = 0;
    });
  }
  Wheel* Screen() { return Find<Wheel>(kWheel); }
  DisplayWheel* Disc() { return Screen()->wheel.Get(); }
  void Open() {
    Tap(kWheelButton);
    Step(20);
    ASSERT_TRUE(Screen()->IsShown());
  }
  void Close() {
    Tap(std::string(kWheel) + "/Root/Close");
    Step(2);
    ASSERT_FALSE(Screen()->IsShown());
  }
  // Waits for the spin to land (4 s of turning, 0.7 s of blinking).
  void Land() {
    // Gives up after 480 steps, eight seconds at 60 a second, well over the length of a spin. The
    // last two steps let the screen act on the landing.
    for (int i = 0; i < 60 * 8 && Disc()->Spinning(); ++i) Step(1);
    ASSERT_FALSE(Disc()->Spinning());
    Step(2);
  }
  // The prize notice closed, as the player does before the next tap.
  void Dismiss() {
    Step(150);
    CloseBoardPopups();
  }
  // The record as the save file holds it now.
  Quarno::GameDataModel Saved() {
    // Flushed first so that the file is up to date, then read from the same folder and name. With
    // a dao of its own the check sees the disk and leaves the live record alone.
    Quarno::Application::Saves::FlushNow();
    Quarno::GameDataDao dao;
    dao.saveDir = App().dao->saveDir;
    dao.saveFileName = App().dao->saveFileName;
    dao.Load();
    return dao.dataModel;
  }
};

TEST_F(WheelTest, FreeSpinRefillsEightHoursAfterTheLastRefillAndNeverStacks) {
  LoadWheelBoard();
  Open();
  EXPECT_EQ(Record().freeWheelCount, 1);
  EXPECT_TRUE(Active(std::string(kWheel) + "/Root/Free"));
  EXPECT_FALSE(Active(std::string(kWheel) + "/Root/Video"));
  Tap(std::string(kWheel) + "/Root/Free");
  EXPECT_TRUE(Disc()->Spinning());
  EXPECT_EQ(Record().freeWheelCount, 0);
  Step(20);
  EXPECT_EQ(Saved().freeWheelCount, 0) << "the spin's use is saved, so a kill does not give it back";
  Land();
  EXPECT_TRUE(Active(std::string(kWheel) + "/Root/Video"));
  Dismiss();
  Close();

  struct Move {
    // Relative to the clock as the previous move left it. In sum the moves reach 28740, 28860,
    // 136860 and -7140 seconds from the start, so the last opening happens about two hours before
    // the first.
    int seconds;
    int free;
    const char* why;
  };
  const Move moves[] = {
      {Quarno::Times::Hours(8) - 60, 0, "a minute short of 8 hours"},
      {120, 1, "8 hours after the refill"},
      {Quarno::Times::Hours(30), 1, "a long absence still gives one spin"},
      {-Quarno::Times::Hours(40), 1, "the clock moved back keeps the unused spin"},
  };
  for (const Move& m : moves) {
    engine::Clock::Shift(m.seconds);
    Open();
    EXPECT_EQ(Record().freeWheelCount, m.free) << m.why;
    EXPECT_EQ(Active(std::string(kWheel) + "/Root/Free"), m.free == 1) << m.why;
    Close();
  }
  // Used after the clock went back: the next refill is 8 hours after the last one, not sooner.
  Open();
  Tap(std::string(kWheel) + "/Root/Free");
  Land();
  Dismiss();
  Close();
  // From -7140 this reaches 21660 seconds, still short of the refill granted at 28860, so no new
  // one can be due.
  engine::Clock::Shift(Quarno::Times::Hours(8));
  Open();
  EXPECT_EQ(Record().freeWheelCount, 0);
  Close();
}

TEST_F(WheelTest, VideoSpinNeedsAWatchedVideoAndDiamondSpinCostsOneHundredOnce) {
  sdk.shows = {engine::AdShowOutcome::CLOSE_EARLY, engine::AdShowOutcome::WATCH};
  LoadWheelBoard(150);
  Record().nextWheelCountRecove = Quarno::Times::Now() + 3600;
  Open();
  const std::string video = std::string(kWheel) + "/Root/Video";
  ASSERT_TRUE(Active(video));
  Tap(video);
  auto* button = Find<Quarno::Entities::Button>(video);
  EXPECT_FALSE(button->IsInteractable()) << "held until the video's answer";
  for (int i = 0; i < 600 && !button->IsInteractable(); ++i) Step(1);
  ASSERT_TRUE(button->IsInteractable());
  EXPECT_FALSE(Disc()->Spinning()) << "a video closed early spins nothing";
  Tap(video);
  for (int i = 0; i < 240 && !Disc()->Spinning(); ++i) Step(1);
  EXPECT_TRUE(Disc()->Spinning());
  Land();
  Dismiss();

  const std::string diamond = std::string(kWheel) + "/Root/Diamond";
  Tap(diamond);
  EXPECT_TRUE(Disc()->Spinning());
  EXPECT_EQ(Record().diamond, 50);
  Tap(diamond);
  EXPECT_EQ(Record().diamond, 50) << "the diamond button is held during a spin";
  Land();
  Dismiss();
  const int after = Record().diamond;
  Tap(diamond);
  EXPECT_FALSE(Disc()->Spinning()) << "fewer than 100 diamonds: nothing happens";
  EXPECT_EQ(Record().diamond, after);
}

TEST_F(WheelTest, EachSpinPaysExactlyTheSectorItLandsOn) {
  // That is 7599: twelve prizes of 200 diamonds cannot take it past 9999, even before the cost of
  // the spins is counted.
  LoadWheelBoard(9999 - 200 * 12);
  Board()->AddGold(1e9);
  std::map<WheelRewardType, int> seen;
  for (int spin = 0; spin < 12; ++spin) {
    Record().nextWheelCountRecove = Quarno::Times::Now() + 3600;
    Record().freeWheelCount = 0;
    Record().diamond = std::max(Record().diamond, 100);
    Open();
    // A copy, taken before the 100 diamonds are paid, whereas "after" below is a reference that
    // follows the live record. A diamond prize thus turns 7599 into 7499 and then 7699.
    const Quarno::GameDataModel before = Record();
    const double pps = Board()->ProfitPerSecond();
    const int empty = Board()->GetEmptyPlaceCount();
    Tap(std::string(kWheel) + "/Root/Diamond");
    ASSERT_TRUE(Disc()->Spinning());
    // The sector is already drawn when the disc starts, so the index is taken here and held
    // against what is paid after the landing.
    const int index = Disc()->LastIndex();
    Land();
    const WheelRewardType type = Disc()->elements[index]->type;
    seen[type]++;
    Step(120);  // a gold prize is paid when the coin burst lands on the counter
    const Quarno::GameDataModel& after = Record();
    switch (type) {
      // The board's own income during the spin's five seconds comes on top.
      case WheelRewardType::Profit4H:
        EXPECT_NEAR(after.gold - before.gold, 14400.0 * pps * 60, pps * 100);
        break;
      case WheelRewardType::Profit24:
        EXPECT_NEAR(after.gold - before.gold, 86400.0 * pps * 60, pps * 100);
        break;
      case WheelRewardType::Diamond:
        Step(120);
        EXPECT_EQ(Record().diamond - (before.diamond - 100), 200);
        break;
      case WheelRewardType::Speed2x:
        // The prize adds to the time left over, and a value below zero counts as none: -3 before
        // gives 150, not 147. The buff runs down while the test steps, hence the margin of 8.
        EXPECT_NEAR(after.rainSpeedBuffTime - std::max(0.0f, before.rainSpeedBuffTime), 150, 8);
        break;
      case WheelRewardType::Booster5x:
        EXPECT_NEAR(after.rainMoneyBuffTime - std::max(0.0f, before.rainMoneyBuffTime), 60, 8);
        break;
      case WheelRewardType::Balls4:
        EXPECT_GT(empty, 3);
        EXPECT_EQ(Board()->GetEmptyPlaceCount(), std::max(0, empty - 4));
        break;
      case WheelRewardType::NONE:
        ADD_FAILURE() << "sector " << index << " has no prize";
    }
    if (type != WheelRewardType::Profit4H && type != WheelRewardType::Profit24) {
      EXPECT_EQ(Record().gold >= before.gold, true);
    }
    Dismiss();
    if (Screen()->IsShown()) Close();
  }
  EXPECT_GE(seen.size(), 2u);
}

TEST_F(WheelTest, TenThousandDrawsFollowTheWeightsForTheEmptyPlaces) {
  LoadWheelBoard();
  // Taken before the local struct Board is declared, which from there on hides the fixture's
  // Board() in this test.
  const int emptyMany = Board()->GetEmptyPlaceCount();
  ASSERT_GT(emptyMany, 3);
  struct Board {
    int empty;
    std::array<double, 6> odds;  // percent
  };
  // One share in percent: the weights 2, 30, 1, 30, 2 and 36 add up to 101. With three places
  // empty, the last sector's 36 shares go to sectors 1 and 3 at 50 to 51, which makes about 47.3
  // and 47.7 percent.
  const double u = 100.0 / 101;
  const Board boards[] = {
      {emptyMany, {2 * u, 30 * u, 1 * u, 30 * u, 2 * u, 36 * u}},
      {3, {2 * u, 30 * u + 36 * u * 50 / 101, 1 * u, 30 * u + 36 * u * 51 / 101, 2 * u, 0}},
  };
  for (const Board& b : boards) {
    // Seeded anew for each board, so the counts repeat from run to run. The tolerance of 2 points
    // is about four standard deviations for a share near one half.
    engine::Random::Seed(2026);
    std::array<int, 6> count{};
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) count[DisplayWheel::DrawSector(b.empty)]++;
    for (int s = 0; s < 6; ++s)
      EXPECT_NEAR(100.0 * count[s] / kDraws, b.odds[s], 2.0) << "sector " << s << " with " << b.empty << " empty";
    if (b.empty <= 3) { EXPECT_EQ(count[5], 0); }
  }
  // The table's edges.
  EXPECT_EQ(DisplayWheel::SectorFor(1, 9, false), 0);
  // By the weights, sector 1 takes rolls 2 to 31, sector 2 just 32, sector 3 the rolls 33 to 62,
  // sector 4 the next two and sector 5 the rest up to 100.
  EXPECT_EQ(DisplayWheel::SectorFor(2, 9, false), 1);
  EXPECT_EQ(DisplayWheel::SectorFor(32, 9, false), 2);
  EXPECT_EQ(DisplayWheel::SectorFor(33, 9, false), 3);
  EXPECT_EQ(DisplayWheel::SectorFor(64, 9, false), 4);
  EXPECT_EQ(DisplayWheel::SectorFor(65, 4, false), 5);
  // Four balls do not fit in three places, so a roll for sector 5 goes to sector 1 or 3, as the
  // flag says.
  EXPECT_EQ(DisplayWheel::SectorFor(100, 3, true), 1);
  EXPECT_EQ(DisplayWheel::SectorFor(100, 3, false), 3);
}

TEST_F(WheelTest, AGoldPrizeInFlightSurvivesClosingAndReopeningTheWheel) {
  LoadWheelBoard();
  Open();
  const double pps = Board()->ProfitPerSecond();
  ASSERT_GT(pps, 0);
  const double gold = Record().gold;
  // Called directly to fix the prize, with no step before Close, so the gold is still unpaid when
  // the wheel shuts. Paid twice, it would miss the expected sum by a whole prize.
  Screen()->OnWheelResult(WheelRewardType::Profit4H, 0);  // as the disc hands it over
  Close();
  Open();
  Step(150);
  EXPECT_NEAR(Record().gold - gold, 14400.0 * pps * 60, pps * 100);
  EXPECT_EQ(Screen()->pendingProfitSeconds, 0);
}

TEST_F(WheelTest, ClosingBeforeTheFadeEndsLeavesNoLayerOpen) {
  LoadWheelBoard();
  EXPECT_EQ(Board()->popLayerNum, 0);
  Tap(kWheelButton, 2);
  EXPECT_EQ(Board()->popLayerNum, 1);
  Tap(std::string(kWheel) + "/Root/Close", 2);
  EXPECT_FALSE(Screen()->IsShown());
  // Half a second for anything left of the cut-off fade to run. The layer count must stay at 0,
  // and the next opening must bring it to 1, not 2.
  Step(30);
  EXPECT_EQ(Board()->popLayerNum, 0);
  Open();
  EXPECT_EQ(Board()->popLayerNum, 1);
  Close();
  EXPECT_EQ(Board()->popLayerNum, 0);
}

TEST_F(WheelTest, TheSpinButtonsLookLockedWhileTheDiscTurns) {
  LoadWheelBoard(500);
  Open();
  auto sprite = [this](const std::string& button) {
    const auto* image = Find<engine::Image>(std::string(kWheel) + "/Root/" + button);
    return image && image->sprite ? image->sprite->name : std::string("<none>");
  };
  EXPECT_EQ(sprite("Free"), "ui/button-green");
  EXPECT_EQ(sprite("Diamond"), "ui/button-blue");
  // Both buttons must change, not just the tapped one, although the free spin is unused and comes
  // back green after the landing.
  Tap(std::string(kWheel) + "/Root/Diamond");
  ASSERT_TRUE(Disc()->Spinning());
  EXPECT_EQ(sprite("Free"), "ui/button-green-disabled");
  EXPECT_EQ(sprite("Diamond"), "ui/button-blue-disabled");
  Land();
  EXPECT_EQ(sprite("Free"), "ui/button-green");
  EXPECT_EQ(sprite("Diamond"), "ui/button-blue");
}

TEST_F(WheelTest, ThePanelSlidesDownToTheSamePlaceAtEveryShow) {
  LoadWheelBoard();
  // Repeated shows would expose a slide that starts from the last position and drifts. The panel
  // is compared with the wheel's own rect, so the check does not depend on the screen size.
  for (int show = 0; show < 3; ++show) {
    Open();
    Step(30);
    const engine::Rect panel = engine::UiLayout::ScreenRect(Object(std::string(kWheel) + "/Root"));
    const engine::Rect screen = engine::UiLayout::ScreenRect(Object(kWheel));
    EXPECT_NEAR(panel.center().y, screen.center().y, 1) << "show " << show;
    Close();
  }
}

}  // namespace
}  // namespace board_screens_tests
