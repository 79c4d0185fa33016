// The first hour of a new player, end to end through the real scenes: only taps and drags, the steering bot at
// the finger in the run, scripted video outcomes, an injected clock, and a restart over the same data directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "app/saves.h"
#include "app/slope_controller.h"
#include "board/parking_manager.h"
#include "board/parking_place.h"
#include "board/plane.h"
#include "board/gift_box.h"
#include "data/counter.h"
#include "data/game_data_dao.h"
#include "engine/app/application.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/remote_config.h"
#include "engine/ui/ui_layout.h"
#include "framework/screen.h"
#include "framework/button.h"
#include "ui/popups/gacha_pop.h"
#include "ui/widgets/gacha_card.h"
#include "ui/widgets/daily_task_element.h"
#include "data/task_item.h"
#include "data/currency_type.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/journey.h"
#include "tests/support/steering_bot.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::AppStateName;
using Quarno::Application::Controller;
using testing_support::Journey;

// 2026-03-02 12:00 local time.
constexpr int64_t kNoon = 1772452800;
const std::string kRunBar = "Canvas/Screens/DisplayCurrency";

class JourneyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartEngine();
  }
  void TearDown() override {
    engine::RemoteConfig::Get().JoinWorker();
    EngineTest::TearDown();
  }
  void StartEngine() {
    engine::Clock::SetFixedLocal(now);
    engine::Application::Get().SetFrameSecondsOverride(1.0f / 60.0f);
    engine::Input::SetScreen(1080, 1920, 420);
    ads.initDelay = 0;
    ads.loadLatency = 0;
    ads.showSeconds = 0.5;
    engine::AdMediation::Get().Configure(ads);
  }
  // The process ends and starts again over the same data directory.
  void Restart() {
    Quarno::Application::Saves::FlushNow();
    engine::RemoteConfig::Get().JoinWorker();
    engine::Application::Get().ResetForTests();
    Quarno::Application::Controller::ResetForTests();
    engine::Prefs::ResetForTests(dataDir.path);
    StartEngine();
  }
  void Videos(std::vector<engine::AdShowOutcome> outcomes) {
    ads.shows = std::move(outcomes);
    engine::AdMediation::Get().Configure(ads);
  }
  // The diamonds a restart would find in the board record.
  int DiamondsOnDisk() {
    Quarno::GameDataDao disk;
    disk.saveDir = App().dao->saveDir;
    disk.saveFileName = App().dao->saveFileName;
    disk.Load();
    return disk.dataModel.diamond;
  }
  Controller& App() { return Controller::Get(); }
  Quarno::GameDataModel& Record() { return App().dao->dataModel; }
  Quarno::Application::SlopeController* Run() { return App().slopeController.Get(); }
  Quarno::Board::ParkingManager* Board() { return Quarno::Board::ParkingManager::Instance(); }

  // Every popup under Canvas/Popups that is shown.
  std::vector<Quarno::Popups::Popup*> ShownPopups() {
    std::vector<Quarno::Popups::Popup*> out;
    engine::GameObject* popups = Journey::Object("Canvas/Popups");
    if (!popups) return out;
    for (engine::Transform* child : popups->transform()->children())
      if (auto* p = child->gameObject()->GetComponent<Quarno::Popups::Popup>(); p && p->IsShown()) out.push_back(p);
    return out;
  }

  // The run's bot steers while in GAME, at most `frames` frames.
  void Steer(testing_support::SteeringBot& bot, int frames) {
    for (int f = 0; f < frames && Journey::State() == AppState::GAME; ++f) {
      bot.Tick();
      Journey::Frames(1);
    }
    bot.Release();
    Journey::Frames(1);
  }

  // Plays on until the run level reaches `level`, as a player would: steered by the bot; a lost run revived
  // by video while the revive screen offers it, else restarted from the finish screen. False after `tries`.
  bool WinLevel(testing_support::SteeringBot& bot, int level, int tries) {
    for (int t = 0; t < tries; ++t) {
      Steer(bot, 60 * 60 * 3);
      if (App().counter->values.level >= level) return true;
      printf("run lost at score %d, level %d\n", App().counter->values.score.current, App().counter->values.level);
      if (!Journey::Until([] { return Journey::State() == AppState::REVIVE || Journey::State() == AppState::FINISH; },
                          600))
        return false;
      if (Journey::State() == AppState::REVIVE && Journey::UntilVisible("Canvas/Screens/Revive/Action1", 120)) {
        Journey::Seconds(0.7);
        if (Journey::Tap("Canvas/Screens/Revive/Action1").empty() && Journey::UntilState(AppState::GAME, 240)) continue;
      }
      if (!Journey::UntilState(AppState::FINISH, 900) ||
          !Journey::UntilVisible("Canvas/Screens/Finish/Actions/Restart", 600))
        return false;
      Journey::Seconds(1.5);
      Journey::DismissPopups();
      if (!Journey::Tap("Canvas/Screens/Finish/Actions/Restart").empty() || !Journey::UntilState(AppState::GAME, 600))
        return false;
    }
    return false;
  }

  // Board places and balls, as the board scene shows them.
  int LevelOn(int i) {
    Quarno::Board::Plane* ball = Board()->places[i]->plane.Get();
    return ball ? ball->Level() : 0;
  }
  int HighestOnBoard() {
    int best = 0;
    for (int i = 0; i < Quarno::Board::ParkingManager::placeCount; ++i) best = std::max(best, LevelOn(i));
    return best;
  }
  int BallCount() {
    int n = 0;
    for (int i = 0; i < Quarno::Board::ParkingManager::placeCount; ++i) n += LevelOn(i) > 0;
    return n;
  }
  engine::Vector2 ScreenOfPlace(int i) {
    const engine::Vector3 at = Board()->places[i]->BoardPosition();
    engine::Matrix4 m;
    if (!engine::UiLayout::LocalToScreen(Board()->nodeParent->gameObject(), m)) return {at.x + 540, at.y + 960};
    const engine::Vector4 p = m * engine::Vector4(at.x, at.y, 0, 1);
    return {p.x, p.y};
  }
  // Taps the first gift box on the board open; false when there is none.
  bool OpenBoxOnce() {
    for (int i = 0; i < Quarno::Board::ParkingManager::placeCount; ++i)
      if (Board()->places[i]->giftBox.Get()) {
        // A box that has just dropped in takes its tap once it has landed.
        for (int tries = 0; tries < 3 && Board()->places[i]->giftBox.Get(); ++tries) {
          engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, ScreenOfPlace(i));
          Journey::Seconds(1);
          // A special box asks first: the player opens it.
          if (Journey::Visible("Canvas/Popups/OpenBox/Panel/Get")) {
            EXPECT_EQ(Journey::Tap("Canvas/Popups/OpenBox/Panel/Get"), "");
            Journey::Seconds(1);
          }
          Journey::DismissPopups();
        }
        if (Board()->places[i]->giftBox.Get()) {
          ADD_FAILURE() << "the gift box on place " << i << " did not open on a tap";
          return false;
        }
        return true;
      }
    return false;
  }
  // Drags one ball onto another of its level; false when no two balls match.
  bool MergeOnce() {
    for (int a = 0; a < Quarno::Board::ParkingManager::placeCount; ++a)
      for (int b = a + 1; b < Quarno::Board::ParkingManager::placeCount; ++b)
        if (LevelOn(a) > 0 && LevelOn(a) == LevelOn(b)) {
          const int level = LevelOn(a);
          Journey::Drag(ScreenOfPlace(a), ScreenOfPlace(b), 6, 30);
          if (LevelOn(b) == level + 1) return true;
          if (!Journey::ShownPopups().empty()) return false;  // a popup came up over the board meanwhile
          ADD_FAILURE() << "a drag of a level-" << level << " ball from place " << a << " onto place " << b
                        << " did not merge (now " << LevelOn(a) << ", " << LevelOn(b) << ")";
          return false;
        }
    return false;
  }

  engine::AdMediationSettings ads;
  int64_t now = kNoon;
};

TEST_F(JourneyTest, AFirstHourFromAFreshStart) {
  // First start: the run scene on its menu, the currency bar showing the fresh record.
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
  ASSERT_TRUE(Journey::UntilState(AppState::MENU, 60)) << AppStateName(Journey::State());
  ASSERT_TRUE(Journey::UntilVisible("Canvas/Screens/Menu/Start", 120));
  EXPECT_EQ(Journey::Shown(kRunBar, "Diamond"), Record().diamond);
  const int level = App().counter->values.level;

  // Level 1 played by the steering bot.
  ASSERT_EQ(Journey::Tap("Canvas/Screens/Menu/Start"), "");
  ASSERT_TRUE(Journey::UntilState(AppState::GAME, 120)) << AppStateName(Journey::State());
  testing_support::SteeringBot bot(Run());
  Steer(bot, 60 * 60 * 3);
  const AppState after = Journey::State();
  EXPECT_NE(after, AppState::GAME) << "the level did not end in three minutes";
  if (after == AppState::GAMEWIN || after == AppState::FINISH) {
    EXPECT_EQ(App().counter->values.level, level + 1);
  } else {
    ADD_FAILURE() << "level 1 with the bot ended in " << AppStateName(after) << " at score "
                  << App().counter->values.score.current;
  }

  // Whatever popup follows the win. The gacha popup (a 30% draw): the player turns a card by watching a
  // video, sees the prize counted into the currency bar, and closes; the finish screen follows.
  const std::string gacha = "Canvas/Popups/GachaPop";
  auto* gachaPop = dynamic_cast<Quarno::Popups::GachaPop*>(Run()->popups.gachaPop.Get());
  ASSERT_NE(gachaPop, nullptr);
  ASSERT_TRUE(Journey::Until([&] { return Journey::Visible(gacha + "/Card2") || Journey::State() == AppState::FINISH; },
                             600))
      << AppStateName(Journey::State());
  if (Journey::Visible(gacha + "/Card2")) {
    Journey::Seconds(1.5);  // the cards have been dealt
    const int diamondsBefore = Record().diamond;
    ASSERT_TRUE(Journey::Until([&] { return gachaPop->card2->IsInteractable(); }, 240));
    ASSERT_EQ(Journey::Tap(gacha + "/Card2", 2), "");
    ASSERT_TRUE(Journey::Until([&] { return gachaPop->curState == 3; }, 120)) << gachaPop->curState;
    Journey::Seconds(2);
    EXPECT_GT(Record().diamond, diamondsBefore);
    EXPECT_EQ(Journey::Shown(kRunBar, "Diamond"), Record().diamond);
    EXPECT_EQ(DiamondsOnDisk(), Record().diamond);  // a kill now keeps the prize
    ASSERT_EQ(Journey::Tap(gacha + "/CloseAnchor/Close"), "");
  } else {
    printf("no gacha popup after level 1\n");
  }

  // The finish screen.
  ASSERT_TRUE(Journey::UntilState(AppState::FINISH, 120)) << AppStateName(Journey::State());
  ASSERT_TRUE(Journey::UntilVisible("Canvas/Screens/Finish/Actions/More", 600));
  Journey::Seconds(1.5);  // its buttons have come in
  EXPECT_FALSE(gachaPop->IsShown());
  EXPECT_EQ(Journey::Shown(kRunBar, "Diamond"), Record().diamond);

  // Back to the menu and a second run, lost by steering off the track; the revive screen's video revives it.
  ASSERT_EQ(Journey::Tap("Canvas/Screens/Finish/Actions/More"), "");
  ASSERT_TRUE(Journey::UntilState(AppState::MENU, 900)) << AppStateName(Journey::State());
  ASSERT_TRUE(Journey::UntilVisible("Canvas/Screens/Menu/Start", 300));
  Journey::Seconds(0.5);
  {
    std::string stuck;
    const std::vector<std::string> closed = Journey::DismissPopups(&stuck);
    EXPECT_EQ(stuck, "") << "a popup on the menu that the player cannot close";
    for (const std::string& n : closed) printf("menu popup closed: %s\n", n.c_str());
  }
  ASSERT_EQ(Journey::Tap("Canvas/Screens/Menu/Start"), "");
  ASSERT_TRUE(Journey::UntilState(AppState::GAME, 120)) << AppStateName(Journey::State());
  Steer(bot, 230);
  ASSERT_EQ(Journey::State(), AppState::GAME);
  EXPECT_GE(App().counter->values.score.current, 200);
  const float w = engine::Input::screenWidth();
  Journey::Drag({w * 0.5f, 900}, {w * 0.98f, 900}, 3, 0);
  engine::ScriptedInput::Press(engine::Time::frameCount() + 1, {w * 0.98f, 900});
  ASSERT_TRUE(Journey::UntilState(AppState::LOSE, 600)) << AppStateName(Journey::State());
  engine::ScriptedInput::Release(engine::Time::frameCount() + 1, {w * 0.98f, 900});
  ASSERT_TRUE(Journey::UntilState(AppState::REVIVE, 120)) << AppStateName(Journey::State());
  ASSERT_TRUE(Journey::UntilVisible("Canvas/Screens/Revive/Action1", 120));
  Journey::Seconds(0.7);
  ASSERT_EQ(Journey::Tap("Canvas/Screens/Revive/Action1"), "");  // the video is watched to its end
  ASSERT_TRUE(Journey::UntilState(AppState::GAME, 240)) << AppStateName(Journey::State());
  EXPECT_EQ(App().counter->reviveCount, 1);
  ASSERT_TRUE(WinLevel(bot, level + 2, 6)) << "level 2 not won in six runs: " << AppStateName(Journey::State());
  EXPECT_EQ(App().counter->values.level, level + 2);

  // Whatever popup follows this win is closed; the finish screen's board button opens the board scene.
  for (int i = 0; i < 20 && Journey::State() != AppState::FINISH; ++i) {
    Journey::Seconds(1);
    for (const std::string& n : Journey::DismissPopups()) printf("after the second win, closed: %s\n", n.c_str());
  }
  ASSERT_EQ(Journey::State(), AppState::FINISH);
  ASSERT_TRUE(Journey::UntilVisible("Canvas/Screens/Finish/Actions/Rank", 600));
  Journey::Seconds(1.5);
  for (const std::string& n : Journey::DismissPopups()) printf("on the finish screen, closed: %s\n", n.c_str());
  ASSERT_EQ(Journey::Tap("Canvas/Screens/Finish/Actions/Rank"), "");
  ASSERT_TRUE(Journey::Until([&] { return Board() != nullptr; }, 600)) << AppStateName(Journey::State());
  Journey::Seconds(1);
  ASSERT_EQ(Journey::State(), AppState::MERGED);
  for (const std::string& n : Journey::DismissPopups()) printf("on the board, closed: %s\n", n.c_str());
  const std::string boardBar = "Canvas/Screens/DisplayCurrency";
  EXPECT_EQ(Journey::Shown(boardBar, "Diamond"), Record().diamond);

  // Buy balls with the buy button and merge equal levels by drags until a level-5 ball stands on the board.
  const std::string buy = "Canvas/Screens/Merged/Bottom/Buy";
  ASSERT_TRUE(Journey::Visible(buy));
  int buys = 0, merges = 0, boxes = 0, recycled = 0;
  std::vector<std::string> popupsSeen;
  // One step of board play: a gift box opened, else two equal balls merged, else a ball bought (or a wait for
  // the gold to buy one). "" when it went as a player would expect.
  auto playBoard = [&]() -> std::string {
    for (const std::string& n : Journey::DismissPopups()) popupsSeen.push_back(n);
    if (OpenBoxOnce()) {
      ++boxes;
      return "";
    }
    if (MergeOnce()) {
      ++merges;
      return "";
    }
    const int before = BallCount();
    if (before == Board()->openPlaceCount) {  // a full board with no pair: the lowest ball goes to the bin
      int lowest = 0;
      for (int i = 1; i < Board()->openPlaceCount; ++i)
        if (LevelOn(i) < LevelOn(lowest)) lowest = i;
      engine::GameObject* bin = Journey::Object("BoardCanvas/Board/Recycle");
      if (!bin) return "no recycle bin";
      const engine::Rect r = engine::UiLayout::ScreenRect(bin);
      Journey::Drag(ScreenOfPlace(lowest), r.center(), 8, 30);
      if (BallCount() == before) return "a ball dragged to the bin stays";
      ++recycled;
      return "";
    }
    if (std::string tap = Journey::Tap(buy, 10); !tap.empty()) return tap;
    if (BallCount() > before) {
      ++buys;
    } else {
      for (const std::string& n : Journey::DismissPopups()) printf("buy refused, closed: %s\n", n.c_str());
      Journey::Seconds(2);  // the balls earn gold meanwhile
    }
    return "";
  };
  for (int round = 0; round < 400 && HighestOnBoard() < 5; ++round) ASSERT_EQ(playBoard(), "");
  for (const std::string& n : popupsSeen) printf("board popup closed: %s\n", n.c_str());
  EXPECT_GT(boxes, 0) << "no gift box came on the board";
  Journey::Seconds(1);
  EXPECT_NEAR(Journey::Shown(boardBar, "Gold"), Record().gold, std::max(1.0, Record().gold * 0.002)) << Journey::BarText(boardBar, "Gold");
  EXPECT_EQ(Journey::Shown(boardBar, "Diamond"), Record().diamond);
  printf("boxes %d buys %d merges %d highest %d gold %.0f bar '%s'\n", boxes, buys, merges, HighestOnBoard(), Record().gold,
         Journey::BarText(boardBar, "Gold").c_str());
  EXPECT_GE(HighestOnBoard(), 5);

  // A buff bubble, the wheel, the store, the skins, the check-in and the task panel, each opened by its button
  // and left by its close, back to the board.
  const std::string screens = "Canvas/Screens/";
  auto backOnBoard = [&](const std::string& what) {
    Journey::Seconds(1);
    Journey::DismissPopups();
    EXPECT_TRUE(Journey::UntilState(AppState::MERGED, 300)) << what << ": " << AppStateName(Journey::State());
    EXPECT_TRUE(Journey::Visible(buy)) << what;
  };
  auto visit = [&](const std::string& button, const std::string& screen) {
    SCOPED_TRACE(screen);
    Journey::DismissPopups();
    ASSERT_EQ(Journey::Tap(button), "");
    ASSERT_TRUE(Journey::UntilVisible(screens + screen, 300)) << AppStateName(Journey::State());
    Journey::Seconds(1);
    const std::string close = Journey::FindVisible(screens + screen, {"Close"});
    ASSERT_NE(close, "");
    ASSERT_EQ(Journey::Tap(close), "");
    backOnBoard(screen);
  };
  Journey::Seconds(1);
  Journey::DismissPopups();
  {
    const std::string bubbles = "BoardCanvas/Board/Buffs";
    const std::string bubble = Journey::FindVisible(bubbles, {"BuffGold", "BuffDiamond", "BuffSpeed", "BuffCoins"});
    if (bubble.empty()) {
      printf("no buff bubble shown on the board\n");
    } else {
      const double gold = Record().gold;
      const int diamonds = Record().diamond;
      ASSERT_EQ(Journey::Tap(bubble), "");
      Journey::Seconds(1);
      Journey::DismissPopups();
      Journey::Seconds(2);
      EXPECT_FALSE(Journey::Visible(bubble)) << "a tapped buff bubble stays";
      EXPECT_GT(Record().gold + Record().diamond, gold + diamonds) << bubble << " paid nothing";
      backOnBoard("buff");
    }
  }
  // The wheel's button shows from player level 5 on: the board is played on (boxes, merges, buys) until the
  // merges' experience has raised the player there.
  const std::string wheelButton = screens + "Merged/Top/Wheel/WheelButton";
  for (int round = 0; round < 3000 && !Journey::Visible(wheelButton); ++round) ASSERT_EQ(playBoard(), "");
  ASSERT_TRUE(Journey::Visible(wheelButton)) << "player level " << Record().playerLevel << " exp " << Record().exp
                                              << " after " << merges << " merges, " << buys << " buys";
  EXPECT_GE(Record().playerLevel, 5);
  printf("wheel shown at player level %d after %d merges, %d buys, %d boxes, %d recycled, frame %d\n",
         Record().playerLevel, merges, buys, boxes, recycled, engine::Time::frameCount());
  {
    SCOPED_TRACE("wheel");
    const std::string wheel = screens + "Wheel/Root/";
    Journey::Seconds(1);
    Journey::DismissPopups();
    ASSERT_EQ(Journey::Tap(wheelButton), "");
    ASSERT_TRUE(Journey::UntilVisible(wheel + "Free", 300)) << "no free spin on the first visit";
    Journey::Seconds(1);
    EXPECT_FALSE(Journey::Visible(wheel + "Video")) << "the video spin shows beside the free one";
    // The free spin: its prize is gold (a coin burst into the bar), 200 diamonds (a reward popup), four
    // balls on the board, or a buff.
    const double gold = Record().gold;
    const int diamonds = Record().diamond;
    const int balls = BallCount();
    const double perSecond = Record().profitPerSecond;
    ASSERT_EQ(Journey::Tap(wheel + "Free"), "");
    EXPECT_EQ(Record().freeWheelCount, 0);
    Journey::Seconds(6);  // four seconds of spin, the blinks, the prize's burst or popup
    for (const std::string& n : Journey::DismissPopups()) printf("wheel: closed %s\n", n.c_str());
    Journey::Seconds(2);
    const bool goldPrize = Record().gold > gold + 1000 * perSecond;
    const bool diamondPrize = Record().diamond == diamonds + 200;
    const bool ballPrize = BallCount() > balls;
    const bool buffPrize = Board()->speedBuffOn || Board()->goldBuffOn;
    printf("wheel free spin: gold %.0f -> %.0f, diamonds %d -> %d, balls %d -> %d, buff %d\n", gold,
           Record().gold, diamonds, Record().diamond, balls, BallCount(), buffPrize);
    EXPECT_TRUE(goldPrize || diamondPrize || ballPrize || buffPrize) << "the free spin paid nothing";
    EXPECT_NEAR(Journey::Shown(boardBar, "Gold"), Record().gold, std::max(1.0, Record().gold * 0.002))
        << Journey::BarText(boardBar, "Gold");
    EXPECT_EQ(Journey::Shown(boardBar, "Diamond"), Record().diamond);
    // The free spin is used: the video spin takes its place.
    EXPECT_TRUE(Journey::UntilVisible(wheel + "Video", 120));
    EXPECT_FALSE(Journey::Visible(wheel + "Free"));

    // A spin for 100 diamonds: the bar drops by 100 at once; a diamond prize brings 200 back.
    const int beforeDiamondSpin = Record().diamond;
    ASSERT_GE(beforeDiamondSpin, 100);
    ASSERT_EQ(Journey::Tap(wheel + "Diamond"), "");
    EXPECT_EQ(Record().diamond, beforeDiamondSpin - 100);
    Journey::Seconds(0.5);
    EXPECT_EQ(Journey::Shown(boardBar, "Diamond"), beforeDiamondSpin - 100);
    Journey::Seconds(6);
    for (const std::string& n : Journey::DismissPopups()) printf("wheel: closed %s\n", n.c_str());
    Journey::Seconds(2);
    EXPECT_TRUE(Record().diamond == beforeDiamondSpin - 100 || Record().diamond == beforeDiamondSpin + 100)
        << beforeDiamondSpin << " -> " << Record().diamond;
    EXPECT_EQ(Journey::Shown(boardBar, "Diamond"), Record().diamond);
    EXPECT_EQ(DiamondsOnDisk(), Record().diamond);  // a kill now keeps the spin paid
    const std::string close = Journey::FindVisible(screens + "Wheel", {"Close"});
    ASSERT_NE(close, "");
    ASSERT_EQ(Journey::Tap(close), "");
    backOnBoard("wheel");
    EXPECT_FALSE(Journey::Visible(screens + "Wheel/Root"));
  }
  visit(screens + "Merged/Top/Shop", "Store");
  visit(screens + "Merged/Top/Skin", "SkinLayer");
  // The more panel's check-in opens the promotion layer (the check-in calendar's popup), its task button the
  // daily tasks.
  for (const auto& [entry, popup] : {std::pair{"CheckIn", "PromotionLayer"}, std::pair{"Task", "DailyTask"}}) {
    SCOPED_TRACE(entry);
    Journey::DismissPopups();
    ASSERT_EQ(Journey::Tap(screens + "Merged/More/Show"), "");
    Journey::Seconds(1);
    ASSERT_EQ(Journey::Tap(screens + "Merged/More/Panel/" + entry), "");
    Journey::Seconds(1);
    const std::vector<std::string> shown = Journey::ShownPopups();
    EXPECT_EQ(shown, std::vector<std::string>{popup}) << "after the more panel's " << entry;
    const std::string get = std::string("Canvas/Popups/") + popup + "/Panel/Get";
    if (std::string(entry) == "CheckIn" && Journey::Visible(get)) {  // the day's check-in claimed
      const double gold = Record().gold;
      const int diamonds = Record().diamond;
      EXPECT_EQ(Journey::Tap(get), "");
      Journey::Seconds(2);
      Journey::DismissPopups();
      Journey::Seconds(1);
      EXPECT_TRUE(Record().diamond > diamonds || Record().gold > gold + 2000) << "the check-in paid nothing";
      EXPECT_EQ(DiamondsOnDisk(), Record().diamond);
      printf("check-in claimed: gold %.0f -> %.0f, diamonds %d -> %d\n", gold, Record().gold, diamonds,
             Record().diamond);
    } else if (std::string(entry) == "CheckIn") {
      printf("the check-in's claim button is not shown\n");
    } else {  // the merges have finished a daily task: its claim button pays its reward into the bar
      Quarno::Application::Widgets::DailyTaskElement* done = nullptr;
      std::vector<Quarno::Application::Widgets::DailyTaskElement*> rows;
      Journey::Object("Canvas/Popups/DailyTask")->GetComponentsInChildren(rows, false);
      for (auto* row : rows)
        if (row->task && Quarno::Application::Widgets::DailyTaskElement::Claimable(*row->task) && !done) done = row;
      ASSERT_NE(done, nullptr) << "no finished task after " << merges << " merges";
      ASSERT_NE(done->btnGet.Get(), nullptr);
      const std::string get = done->btnGet->gameObject()->Path();
      const Quarno::TaskItem& task = *done->task;
      const bool inDiamonds = task.awardType == Quarno::CurrencyType::DIAMOND;
      const int award = task.awardNum;
      const double gold = Record().gold;
      const int diamonds = Record().diamond;
      EXPECT_TRUE(Journey::Visible(get));
      ASSERT_EQ(Journey::Tap(get), "");
      Journey::Seconds(2);
      if (inDiamonds) EXPECT_EQ(Record().diamond, diamonds + award);
      else EXPECT_GE(Record().gold, gold + award);
      EXPECT_EQ(Journey::Shown(boardBar, "Diamond"), Record().diamond);
      EXPECT_NEAR(Journey::Shown(boardBar, "Gold"), Record().gold, std::max(1.0, Record().gold * 0.002));
      EXPECT_EQ(DiamondsOnDisk(), Record().diamond);
      EXPECT_FALSE(Journey::Visible(get)) << "the claimed task can be claimed again";
      printf("task claimed: %d %s\n", award, inDiamonds ? "diamonds" : "gold");
    }
    Journey::DismissPopups();
    backOnBoard(entry);
  }

  // Back to the run.
  Journey::DismissPopups();
  ASSERT_EQ(Journey::Tap("Canvas/Screens/Merged/Bottom/Play"), "");
  ASSERT_TRUE(Journey::UntilState(AppState::MENU, 600)) << AppStateName(Journey::State());
  ASSERT_TRUE(Journey::UntilVisible("Canvas/Screens/Menu/Start", 300));
  Journey::Seconds(0.5);
  Journey::DismissPopups();
  EXPECT_EQ(Journey::Shown(kRunBar, "Diamond"), Record().diamond);

  // The app is sent away for two hours and comes back; the board pays the time away on its next show.
  const double goldBeforePause = Record().gold;
  engine::Application::Get().NotifyFocusLost();
  now += 2 * 3600;
  engine::Clock::SetFixedLocal(now);
  engine::Application::Get().NotifyFocusGained();
  Journey::Seconds(0.5);
  EXPECT_EQ(Journey::State(), AppState::MENU);
  ASSERT_TRUE(Journey::UntilVisible("Canvas/Screens/Menu/Buttom/BtnNewBall", 120));
  ASSERT_EQ(Journey::Tap("Canvas/Screens/Menu/Buttom/BtnNewBall"), "");
  ASSERT_TRUE(Journey::Until([&] { return Board() != nullptr && Journey::State() == AppState::MERGED; }, 900))
      << AppStateName(Journey::State());
  Journey::Seconds(1.5);
  ASSERT_TRUE(Journey::Visible("Canvas/Popups/OfflineLayer/Panel/Get")) << "no offline income popup";
  ASSERT_EQ(Journey::Tap("Canvas/Popups/OfflineLayer/Panel/Get"), "");
  Journey::Seconds(2);
  Journey::DismissPopups();
  Journey::Seconds(1);
  EXPECT_GT(Record().gold, goldBeforePause + 1000) << "no offline income after two hours away";
  EXPECT_NEAR(Journey::Shown(boardBar, "Gold"), Record().gold, std::max(1.0, Record().gold * 0.002)) << Journey::BarText(boardBar, "Gold");

  // A restart over the same data directory finds everything where it was left.
  Journey::Seconds(1);
  Quarno::Application::Saves::FlushNow();
  const Quarno::GameDataModel left = Record();
  const int runLevel = App().counter->values.level;
  Restart();
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
  ASSERT_TRUE(Journey::UntilState(AppState::MENU, 120)) << AppStateName(Journey::State());
  EXPECT_EQ(App().counter->values.level, runLevel);
  EXPECT_EQ(Record().diamond, left.diamond);
  EXPECT_NEAR(Record().gold, left.gold, 1.0);
  EXPECT_EQ(Record().plantLvs, left.plantLvs);
  EXPECT_EQ(Record().playerLevel, left.playerLevel);
  EXPECT_EQ(Record().level, left.level);
  Journey::Seconds(1);
  Journey::DismissPopups();
  EXPECT_EQ(Journey::Shown(kRunBar, "Diamond"), left.diamond);
}

}  // namespace
