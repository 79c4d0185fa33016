// The offline income popup: when the board opens it, what each tier and VIP factor pays, and that one
// award is paid once, also when the board hands over a second award while the popup is open.
#include <gtest/gtest.h>

#include "app/controller.h"
#include "data/counter.h"
#include "framework/times.h"
#include "tests/ui/board_popups/board_popups_fixture.h"

namespace {

using namespace board_popup_tests;
using Quarno::Popups::CurrencyOffer;

class OfflinePopupTest : public BoardPopupsTest {
 protected:
  CurrencyOffer* Offline() { return dynamic_cast<CurrencyOffer*>(Scene()->popups.offline.Get()); }
  void Vip(bool on, int level) {
    auto& v = Quarno::Application::Controller::Get().counter->values;
    v.vip = on;
    v.vipLv = level;
  }
  void CloseAll() {
    if (Offline()->IsShown()) Offline()->OnClose();
    Seconds(1);
  }
};

TEST_F(OfflinePopupTest, TheBoardScreenOpensItAboveThreeHundredGoldAFocusReturnForAnyAward) {
  LoadBoard([](Quarno::GameDataModel& m) { m.playerLevel = 5; });
  Seconds(1);
  ASSERT_NE(Offline(), nullptr);
  Quarno::Application::MergedController* c = Scene();

  // The board screen shown again: an award of 300 waits, one of 301 opens the popup with it.
  Record().offlineAward = 300;
  c->screens.mergedLayer->Hide();
  c->screens.mergedLayer->Show();
  Seconds(1);
  EXPECT_FALSE(Offline()->IsShown());
  Record().offlineAward = 301;
  c->screens.mergedLayer->Hide();
  c->screens.mergedLayer->Show();
  Seconds(1);
  ASSERT_TRUE(Offline()->IsShown());
  EXPECT_DOUBLE_EQ(Offline()->num, 301);
  EXPECT_EQ(Record().offlineAward, 0);
  CloseAll();

  // Back from the background after ten minutes: the popup opens with that time's award, with no threshold.
  Board()->PlaceBall(1, Place(0));
  Board()->OnApplicationPause(true);
  Record().savaTime = Quarno::Times::Now() - 600;
  Board()->OnApplicationFocus(true);
  Seconds(0.5);
  ASSERT_TRUE(Offline()->IsShown());
  EXPECT_DOUBLE_EQ(Offline()->num, Board()->OfflineAwardFor(600));
  EXPECT_GT(Offline()->num, 0);
}

TEST_F(OfflinePopupTest, EachTierPaysItsAwardTimesTheVideoAndVipFactorsOnce) {
  LoadBoard([](Quarno::GameDataModel& m) { m.playerLevel = 5; });
  for (auto& b : Quarno::GameConfig::GetInstance()->ballList) b.outputGold = 0;  // gold changes are the popup's
  Board()->PlaceBall(8, Place(0));
  struct Case {
    int seconds;
    bool vip;
    int vipLv;
    bool video;
    double factor;  // of the award
  } cases[] = {
      {600, false, 0, false, 1},   {600, false, 0, true, 5},    {5400, false, 3, true, 5},
      {9000, true, 1, false, 1},   {12600, true, 2, false, 3},  {16200, true, 2, true, 15},
      {19800, true, 3, false, 5},  {23400, true, 3, true, 25},  {27000, false, 0, false, 1},
      {40000, false, 0, true, 5},  {200000, false, 0, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.seconds) + " s, vip " + std::to_string(k.vipLv) + (k.video ? " video" : " claim"));
    Vip(k.vip, k.vipLv);
    const double award = Board()->OfflineAwardFor(k.seconds);
    ASSERT_GT(award, 0);
    BoardPopupArgs a;
    a.gold = award;
    Offline()->ShowFromBoard(a);
    Seconds(0.6);
    ASSERT_TRUE(Offline()->IsShown());
    const double before = Record().gold;
    if (k.video) {
      Videos({Outcome::WATCH});
      Offline()->OnVideo();
      Offline()->OnGet();  // a claim while the video runs is ignored
    } else {
      Offline()->OnGet();
      Offline()->OnGet();
      Offline()->OnVideo();  // after the claim the video button does nothing
    }
    Seconds(3);
    EXPECT_FALSE(Offline()->IsShown());
    EXPECT_NEAR(Record().gold - before, award * k.factor, award * 1e-9);
    EXPECT_NEAR(OnDisk().gold, Record().gold, Record().gold * 1e-9);
  }
  Vip(false, 0);
}

TEST_F(OfflinePopupTest, AnAwardHandedOverWhileOpenIsPaidWithTheOneOnShow) {
  LoadBoard([](Quarno::GameDataModel& m) { m.playerLevel = 5; });
  for (auto& b : Quarno::GameConfig::GetInstance()->ballList) b.outputGold = 0;
  Vip(false, 0);
  BoardPopupArgs a;
  a.gold = 1000;
  Offline()->ShowFromBoard(a);
  Seconds(0.6);
  a.gold = 400;
  Offline()->ShowFromBoard(a);
  EXPECT_DOUBLE_EQ(Offline()->num, 1400);
  const double before = Record().gold;
  // A failed video leaves it open; the claim then pays both awards.
  Videos({Outcome::FAIL});
  Offline()->OnVideo();
  Seconds(1.5);
  EXPECT_TRUE(Offline()->IsShown());
  Offline()->OnGet();
  Seconds(3);
  EXPECT_DOUBLE_EQ(Record().gold - before, 1400);
}

}  // namespace
