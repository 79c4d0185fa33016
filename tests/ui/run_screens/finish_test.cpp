// The finish screen on the real scene, after a loss and after a win: the buttons it shows and where each one
// leads (a state, the board scene, a video, the settings screen), and the locks against a second tap.
#include <gtest/gtest.h>

#include <functional>

#include "data/counter.h"
#include "data/game_data_dao.h"
#include "engine/ui/text.h"
#include "tests/ui/run_screens/run_screens_fixture.h"
#include "ui/screens/finish.h"
#include "ui/screens/more.h"
#include "framework/storage.h"
#include "ui/popups/currency_reward.h"
#include "ui/widgets/present_button.h"

namespace run_screens_tests {
namespace {

using Quarno::Application::Screens::Finish;
using Outcome = engine::AdShowOutcome;

// Ends with a slash so that a button's name can be appended directly. It is a plain char pointer,
// so each use wraps it in std::string before adding a literal.
constexpr const char* kPath = "Canvas/Screens/Finish/Actions/";

// Each test calls OpenFinish first: until then finish is null and level is 0. The helper returns
// void, which gtest requires of a function that uses ASSERT macros, so its results are left in
// these two members.
class FinishTest : public RunScreensTest {
 protected:
  // FINISH after a lost run below the revive threshold, or after a won level.
  void OpenFinish(bool win, std::vector<Outcome> ads = {}) {
    Ads(std::move(ads));
    LoadRun();
    ASSERT_EQ(App().state, AppState::MENU);
    // Read before the win branch raises it, so a loss is expected to leave this value and a win to
    // give level + 1.
    level = App().counter->values.level;
    if (win) {
      StartRun();
      App().counter->OnWin();  // the win sequence's level rise, then FINISH as after the popups
      // Set directly rather than through ChangeState, so that the one requested change is the step
      // from GAMEWIN to FINISH.
      App().state = AppState::GAMEWIN;
      App().ChangeState(AppState::FINISH);
    } else {
      // A score of 150 goes straight to FINISH, whereas the 450 used by the revive tests brings up
      // the revive offer first.
      LoseRun(150);
    }
    ASSERT_TRUE(StepUntil(AppState::FINISH, 120));
    finish = Get<Finish>("Canvas/Screens/Finish");
    ASSERT_NE(finish, nullptr);
    // Reaching the FINISH state does not mean the screen is up yet, so this waits up to 120
    // further frames for it.
    for (int i = 0; i < 120 && !finish->IsShown(); ++i) Step(1);  // after the interstitial
    ASSERT_TRUE(finish->IsShown());
    Seconds(1.5f);  // every entry has come in
  }
  std::string RestartLabel() { return Get<engine::Text>(std::string(kPath) + "Restart/Label")->text; }
  // False both for a button that is not shown and for a path that finds nothing, so a negative
  // check is only as good as a positive one on the same name elsewhere.
  bool Shown(const char* name) {
    auto* b = Get<Quarno::Entities::Button>(std::string(kPath) + name);
    return b && b->states.create;
  }
  Finish* finish = nullptr;
  int level = 0;
};

TEST_F(FinishTest, AfterALossItOffersARestartOfTheSameLevel) {
  OpenFinish(false);
  EXPECT_EQ(RestartLabel(), "RESTART");
  for (const char* b : {"Restart", "Video", "Facebook", "More", "Rank", "Present", "Settings"}) EXPECT_TRUE(Shown(b)) << b;
  EXPECT_FALSE(Shown("Rate"));
  DoubleTap(std::string(kPath) + "Restart");
  EXPECT_TRUE(finish->leaving());
  ASSERT_TRUE(StepUntil(AppState::GAME, 120));
  EXPECT_EQ(App().counter->values.level, level);
  // Gives the second tap time to take effect, so the state check below would catch it leading
  // anywhere else.
  Seconds(0.5f);
  EXPECT_FALSE(finish->IsShown());
  EXPECT_EQ(App().state, AppState::GAME);
}

TEST_F(FinishTest, AfterAWinItOffersTheNextLevel) {
  OpenFinish(true);
  EXPECT_EQ(RestartLabel(), "NEXT");
  // The level has already risen when the screen opens, and the button must not raise it again:
  // from level 1, it reads 2 here and still 2 once the run has started.
  EXPECT_EQ(App().counter->values.level, level + 1);
  Tap(std::string(kPath) + "Restart");
  EXPECT_TRUE(finish->leaving());
  ASSERT_TRUE(StepUntil(AppState::GAME, 120));
  EXPECT_EQ(App().counter->values.level, level + 1);
}

TEST_F(FinishTest, TheMenuButtonGoesBackToTheMenuAndTheOthersAreThenLocked) {
  OpenFinish(false);
  Tap(std::string(kPath) + "More");
  Tap(std::string(kPath) + "Rank");  // a second road while the first is under way: ignored
  ASSERT_TRUE(StepUntil(AppState::MENU, 120));
  // The MENU state and the scene named "Menu" are different things. The extra second would let a
  // scene load started by Rank show up as a change of the active scene.
  Seconds(1.0f);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Application");
}

TEST_F(FinishTest, TheRankButtonLoadsTheBoardScene) {
  OpenFinish(false);
  Tap(std::string(kPath) + "Rank");
  // Stops as soon as the board scene is active. The finish pointer belongs to the scene being
  // left, so it is not used after this.
  for (int i = 0; i < 240 && engine::SceneManager::activeSceneName() != "Menu"; ++i) Step(1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
}

// Settings is laid over the finish screen instead of replacing it: both are shown and the state
// stays FINISH.
TEST_F(FinishTest, TheSettingsButtonOpensTheMoreScreenOverIt) {
  OpenFinish(false);
  Tap(std::string(kPath) + "Settings");
  Seconds(0.5f);
  auto* more = Get<Quarno::Application::Screens::More>("Canvas/Screens/More");
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->IsShown());
  EXPECT_TRUE(finish->IsShown());
  EXPECT_EQ(App().state, AppState::FINISH);
}

// The revive tests have a struct of the same name with other fields; the unnamed namespace keeps
// the two apart.
struct VideoCase {
  Outcome outcome;
  bool paid;
};

class FinishVideoTest : public FinishTest, public testing::WithParamInterface<VideoCase> {};

TEST_P(FinishVideoTest, TheVideoPaysFiftyDiamondsOnceAndLeavesItsPlaceToTheRateButton) {
  OpenFinish(false);
  // The outcome is set only once the screen is open, and the mediation is then configured again
  // with the sdk, so the Video tap meets this outcome.
  Ads({GetParam().outcome});
  engine::AdMediation::Get().Configure(sdk);
  // Taken after the run has ended, so the difference measured below comes from the video alone.
  // With 120 diamonds, WATCH must give 170, and the other two outcomes must leave 120.
  const int diamonds = App().dao->dataModel.diamond;
  DoubleTap(std::string(kPath) + "Video");
  Watch(3.0f);
  // An upper bound, because a video that fails may never be shown; what matters here is that the
  // double tap does not show two.
  EXPECT_LE(rewardedShown, 1);
  EXPECT_EQ(Paid("failAdd50"), GetParam().paid ? 1 : 0);
  EXPECT_EQ(App().dao->dataModel.diamond, diamonds + (GetParam().paid ? 50 : 0));
  EXPECT_EQ(Shown("Video"), !GetParam().paid);
  EXPECT_EQ(Shown("Rate"), GetParam().paid);
  if (!GetParam().paid) { EXPECT_TRUE(Interactable(std::string(kPath) + "Video")); }  // it may be tried again
  EXPECT_EQ(App().state, AppState::FINISH);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FinishVideoTest,
                         testing::Values(VideoCase{Outcome::WATCH, true}, VideoCase{Outcome::CLOSE_EARLY, false},
                                         VideoCase{Outcome::FAIL, false}));

}  // namespace
}  // namespace run_screens_tests

namespace run_screens_tests {
namespace {

// The keys are stored before OpenFinish loads the scene, so the button finds them when it is
// created. The stored time lies 3600 seconds before kNoon, well beyond the 300 second wait, which
// makes the present ACTIVE.
TEST_F(FinishTest, AReadyPresentOpensItsRewardPopupOnceAndStartsTheNextWait) {
  // A present whose wait ran out while the game was closed.
  Quarno::Storage::SetInt(Quarno::Application::Widgets::PresentButton::kCurrentKey,
                          static_cast<int>(kNoon) - 3600);
  Quarno::Storage::SetInt(Quarno::Application::Widgets::PresentButton::kElapsedKey, 300);
  Quarno::Storage::SetInt(Quarno::Application::Widgets::PresentButton::kIndexKey, 1);
  OpenFinish(false);
  auto* present = Get<Quarno::Application::Widgets::PresentButton>(std::string(kPath) + "Present");
  ASSERT_NE(present, nullptr);
  EXPECT_EQ(present->state, Quarno::Application::Widgets::PresentButtonState::ACTIVE);
  DoubleTap(std::string(kPath) + "Present");  // the second tap finds a present counting down: a shake
  EXPECT_EQ(present->state, Quarno::Application::Widgets::PresentButtonState::NORMAL);
  // One claim moves the index from 1 to 2 and sets the next wait to 900 seconds. A second claim
  // from the same double tap would have moved the index further.
  EXPECT_EQ(Quarno::Storage::GetInt(Quarno::Application::Widgets::PresentButton::kIndexKey), 2);
  EXPECT_EQ(Quarno::Storage::GetInt(Quarno::Application::Widgets::PresentButton::kElapsedKey), 15 * 60);
  Seconds(0.5f);
  auto* popup = Get<Quarno::Popups::CurrencyPresent>("Canvas/Popups/CurrencyPresent");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(App().state, AppState::FINISH);
}

class MenuBoardButtonTest : public RunScreensTest {};

TEST_F(MenuBoardButtonTest, FromLevelThreeTheBoardButtonShowsAndLoadsTheBoardScene) {
  // Stored before LoadRun so that the run scene starts with level 3 already in place.
  Quarno::Storage::SetInt("values.level", 3);
  Quarno::Storage::SetBool(Controller::kOldPlayerKey, true);  // no old-player gift over the menu
  LoadRun();
  Seconds(1.0f);
  auto* button = Get<Quarno::Entities::Button>("Canvas/Screens/Menu/Buttom/BtnNewBall");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->states.create);
  DoubleTap("Canvas/Screens/Menu/Buttom/BtnNewBall");
  for (int i = 0; i < 240 && engine::SceneManager::activeSceneName() != "Menu"; ++i) Step(1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
}

}  // namespace
}  // namespace run_screens_tests
