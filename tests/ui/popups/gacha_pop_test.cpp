// The gacha popup in the run scene: the deal, each pick's video watched, closed early or failed, the prizes
// drawn from the shuffled list, and the diamonds on disk a second after they show as won.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/controller.h"
#include "data/counter.h"
#include "data/game_data_dao.h"
#include "tests/ui/popups/popup_fixture.h"
#include "ui/popups/gacha_pop.h"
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
