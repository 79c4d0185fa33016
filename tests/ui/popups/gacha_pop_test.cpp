// The gacha popup in the run scene: the deal, each pick's video watched, closed early or failed, the prizes
// drawn from the shuffled list, and the diamonds on disk a second after they show as won.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/controller.h"
#include "data/counter.h"
#include "data/game_data_dao.h"
#include "data/mission.h"
#include "data/task_biz.h"
#include "tests/ui/popups/popup_fixture.h"
#include "ui/popups/currency_mission.h"
#include "ui/popups/currency_reward.h"
#include "ui/popups/gacha_pop.h"
#include "ui/popups/notice_popups.h"
#include "ui/widgets/gacha_card.h"

namespace {

using namespace popup_tests;
using engine::AdShowOutcome;
using Quarno::Application::AppState;
using Quarno::Popups::GachaPop;

class GachaPopTest : public RunPopupsTest {
 protected:
  GachaPop* Open() {
    LoadRun();
    auto* g = dynamic_cast<GachaPop*>(Run()->popups.gachaPop.Get());
    if (!g) return nullptr;
    g->Show();
    Until([&] { return g->curState == 2; }, 4);
    return g;
  }
  int Diamonds() { return App().dao->dataModel.diamond; }
  // The card's tap, as the player's finger gives it.
  static void Tap(Quarno::Application::Widgets::GachaCard* card) { card->OnPointerClick(); }
};

TEST_F(GachaPopTest, TheFirstPickWinsTheHeadOfTheShuffleOnlyWhenItsVideoPays) {
  for (AdShowOutcome outcome : {AdShowOutcome::CLOSE_EARLY, AdShowOutcome::FAIL, AdShowOutcome::WATCH}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    ScriptVideos({outcome});
    GachaPop* g = Open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->curState, 2);
    ASSERT_EQ(g->prizeList.size(), 3u);
    const Quarno::GachaItem head = g->prizeList.front();
    const int before = Diamonds();
    auto* card3 = g->card3.Get();
    Tap(card3);
    Seconds(1.5);
    if (outcome != AdShowOutcome::WATCH) {
      EXPECT_EQ(g->curState, 2);
      EXPECT_FALSE(card3->hasOpen);
      EXPECT_EQ(Diamonds(), before);
      EXPECT_TRUE(Until([&] { return card3->IsInteractable(); }, 3));  // it can be tried again
      g->OnClose();  // closing in state 2 grants nothing and still goes on to FINISH
      EXPECT_EQ(App().state, AppState::FINISH);
      Seconds(0.6);
      EXPECT_FALSE(g->IsShown());
      EXPECT_EQ(Diamonds(), before);
      continue;
    }
    EXPECT_EQ(g->curState, 3);
    EXPECT_TRUE(card3->hasOpen);
    EXPECT_EQ(card3->item.num, head.num);  // drawn on the tapped card, whichever it is
    EXPECT_EQ(Diamonds(), before + head.num);
    EXPECT_FALSE(g->card1->IsInteractable());  // nothing else takes a tap while the prize is on show
    EXPECT_FALSE(g->card2->IsInteractable());
    Seconds(1);
    EXPECT_EQ(DiamondsOnDisk(), before + head.num);  // a kill now keeps the prize
  }
}

TEST_F(GachaPopTest, TheSecondPickWinsOneOfTheTwoShownAndThePrizeTapCloses) {
  ScriptVideos({AdShowOutcome::WATCH, AdShowOutcome::WATCH});
  GachaPop* g = Open();
  ASSERT_NE(g, nullptr);
  const int before = Diamonds();
  const Quarno::GachaItem first = g->prizeList.front();
  Tap(g->card1.Get());
  ASSERT_TRUE(Until([&] { return g->curState == 3; }, 3));
  std::vector<Quarno::GachaItem> rest = g->prizeList;
  ASSERT_EQ(rest.size(), 2u);
  Seconds(0.6);
  g->OnClosePop();
  EXPECT_EQ(g->curState, 4);
  Seconds(0.5);  // the two missed prizes on the unopened cards, in card order
  EXPECT_EQ(g->card2->item.num, rest[0].num);
  EXPECT_EQ(g->card3->item.num, rest[1].num);
  EXPECT_FALSE(g->card2->IsInteractable());
  Seconds(1.6);  // covered again, tappable
  EXPECT_TRUE(g->card2->IsInteractable());
  Tap(g->card3.Get());
  ASSERT_TRUE(Until([&] { return g->curState == 5; }, 3));
  const int second = Diamonds() - before - first.num;
  EXPECT_TRUE(second == rest[0].num || second == rest[1].num) << second;
  EXPECT_EQ(g->card3->item.num, second);
  Seconds(1);
  EXPECT_EQ(DiamondsOnDisk(), before + first.num + second);
  g->OnClosePop();
  EXPECT_EQ(App().state, AppState::FINISH);
  Seconds(0.6);
  EXPECT_FALSE(g->IsShown());
  EXPECT_FALSE(g->card1->states.create);
}

TEST_F(GachaPopTest, AVideoThatPaysOutsideAPickStillWinsADraw) {
  ScriptVideos({AdShowOutcome::WATCH});
  GachaPop* g = Open();
  ASSERT_NE(g, nullptr);
  Tap(g->card2.Get());
  ASSERT_TRUE(Until([&] { return g->curState == 3; }, 3));
  const std::vector<Quarno::GachaItem> rest = g->prizeList;
  const int before = Diamonds();
  g->card1->hasOpen = true;  // a late result for another card while the prize is on show
  g->OnGet(g->card1.Get());
  EXPECT_EQ(g->curState, 3);
  const int won = Diamonds() - before;
  EXPECT_TRUE(won == rest[0].num || won == rest[1].num) << won;
}

}  // namespace

namespace {

using namespace popup_tests;
using engine::AdShowOutcome;

// Each paying popup of the run: what it pays, on disk a second after it shows as paid (a kill then keeps
// it) and after a normal exit.
TEST_F(RunPopupsTest, EveryPayingPopupKeepsItsRewardOnDiskThroughAKillAndANormalExit) {
  struct Case {
    const char* name;
    std::function<int()> pay;  // opens the popup, plays it to its reward and returns the diamonds it paid
  };
  const Case cases[] = {
      {"gacha", [&] {
         ScriptVideos({AdShowOutcome::WATCH});
         auto* g = dynamic_cast<Quarno::Popups::GachaPop*>(Run()->popups.gachaPop.Get());
         g->Show();
         Until([&] { return g->curState == 2; }, 4);
         const int prize = g->prizeList.front().num;
         g->card1->OnPointerClick();
         Until([&] { return g->curState == 3; }, 3);
         return prize;
       }},
      {"mission", [&] {
         auto* m = dynamic_cast<Quarno::Popups::CurrencyMission*>(Run()->popups.currency.mission.Get());
         const int reward = App().taskBiz->mission->values.currency;
         m->Show();
         Until([&] { return m->credited; }, 3);
         return reward;
       }},
      {"present", [&] {
         ScriptVideos({AdShowOutcome::WATCH});
         auto* p = dynamic_cast<Quarno::Popups::CurrencyPresent*>(Run()->popups.currency.present.Get());
         p->Show(Quarno::Popups::PresentKind::FIRST);
         Seconds(2.7);
         p->OnAction();
         Until([&] { return p->type == Quarno::Popups::PresentKind::SECOND && p->Credited(); }, 3);
         return 100;
       }},
      {"old player", [&] {
         auto* u = dynamic_cast<Quarno::Popups::UpdataInfoPop*>(Run()->popups.upInfoPop.Get());
         if (!Until([&] { return u->IsShown(); }, 1)) u->Show();
         Seconds(0.5);
         u->OnClose();
         return App().GetOldPlayerMoney();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "old player") MakeOldPlayer(3, 0);
    LoadRun();
    const int before = App().dao->dataModel.diamond;
    const int mission = App().taskBiz->mission->GetIndex();
    const int paid = c.pay();
    ASSERT_GT(paid, 0);
    EXPECT_EQ(App().dao->dataModel.diamond, before + paid);
    Seconds(1);
    EXPECT_EQ(DiamondsOnDisk(), before + paid);
    if (std::string(c.name) == "mission") {
      EXPECT_EQ(PrefOnDisk("missions.index"), mission);
    }
    engine::Application::Get().RequestClose();
    EXPECT_EQ(DiamondsOnDisk(), before + paid);
    if (std::string(c.name) == "old player") {
      EXPECT_EQ(PrefOnDisk(Quarno::Application::Controller::kOldPlayerKey), 1);
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
