// The run scene's popups from their prefabs in the "Application" scene: each reaches open and closed, the
// reward popups pay once and the save file and preferences hold what they paid.
#include <gtest/gtest.h>

#include "app/controller.h"
#include "app/saves.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "data/game_data_dao.h"
#include "data/mission.h"
#include "data/task_biz.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/services/ad_mediation.h"
#include "engine/time/clock.h"
#include "framework/button.h"
#include "framework/node_misc.h"
#include "framework/pool.h"
#include "ui/screens/game.h"
#include "ui/widgets/display_currency.h"
#include "framework/storage.h"
#include "framework/text.h"
#include "tests/ui/popups/popup_fixture.h"
#include "ui/popups/currency_mission.h"
#include "ui/popups/currency_reward.h"
#include "ui/popups/notice_popups.h"
#include "ui/popups/pause.h"
#include "ui/popups/unlock_popups.h"

namespace {

using namespace popup_tests;
using Quarno::Application::AppState;
using Quarno::Popups::CurrencyMission;
using Quarno::Popups::CurrencyPresent;
using Quarno::Popups::CurrencyPromotion;
using Quarno::Popups::CurrencyVip;
using Quarno::Popups::PresentKind;
using engine::AdShowOutcome;

// All cases share one loaded scene, so each popup has to be fully closed before the next one
// opens. The table holds plain pointers into that scene, valid while it stays loaded.
TEST_F(RunPopupsTest, EveryRunPopupOpensAndClosesFromItsPrefab) {
  LoadRun();
  auto& p = Run()->popups;
  struct Case {
    const char* name;
    Quarno::Popups::Popup* popup;
    double openFor;
  };
  const Case cases[] = {
      {"rankPop", p.rankPop.Get(), 1},       {"rankPrize", p.rankPrize.Get(), 1},
      {"upInfoPop", p.upInfoPop.Get(), 1},   {"unlock.random", p.unlock.random.Get(), 2},
      {"unlock.newBall", p.unlock.newBall.Get(), 2}, {"currency.vipDaily", p.currency.vipDaily.Get(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.popup, nullptr);
    EXPECT_FALSE(c.popup->IsShown());
    c.popup->Show();
    EXPECT_TRUE(c.popup->IsShown());
    Seconds(c.openFor);
    EXPECT_TRUE(c.popup->IsShown());
    // OnClose is reached through RecipePopup. A popup of another kind would get no call here and
    // would have to be gone by itself 0.6 seconds later.
    if (auto* r = dynamic_cast<Quarno::Popups::RecipePopup*>(c.popup)) r->OnClose();
    Seconds(0.6);
    EXPECT_FALSE(c.popup->IsShown());
  }
}

// Losing focus pauses the run and opens the popup; regaining it must neither resume the run nor
// open a second pause. The score serves as the witness: it stands at 700 through a full second of
// pause and moves on from there after the resume.
TEST_F(RunPopupsTest, PausingInGameOpensThePauseOnceAndResumeGoesOnWithTheSameRun) {
  LoadRun();
  App().ChangeState(AppState::GAME);
  Seconds(0.5);
  ASSERT_EQ(App().state, AppState::GAME);
  auto* pause = dynamic_cast<Quarno::Popups::Pause*>(Run()->popups.pause.Get());
  ASSERT_NE(pause, nullptr);
  // Set before the pause, so that a reset would show as a value below 700 and a run that kept
  // going as one above it.
  App().counter->values.score.current = 700;

  engine::Application::Get().NotifyFocusLost();
  Step(1);
  EXPECT_TRUE(Run()->IsPause());
  EXPECT_TRUE(pause->IsShown());
  engine::Application::Get().NotifyFocusGained();  // the return notice: still one pause
  Seconds(1);
  EXPECT_TRUE(pause->IsShown());
  auto* game = dynamic_cast<Quarno::Application::Screens::Game*>(Run()->screens.game.Get());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Quarno::Node_Misc::GetParent(pause), game);  // shown over the game screen
  ASSERT_NE(game->buttons.pause.Get(), nullptr);
  EXPECT_FALSE(game->buttons.pause->states.create);  // its pause button shrank away
  EXPECT_EQ(App().counter->values.score.current, 700);  // frozen while paused

  pause->OnClose();
  // Five frames are enough to close the popup, unpause and bring the button back, and too few for
  // the continued run to score more than 10 points.
  Step(5);
  EXPECT_FALSE(pause->IsShown());
  EXPECT_FALSE(Run()->IsPause());
  EXPECT_TRUE(game->buttons.pause->states.create);  // and is back
  EXPECT_EQ(App().state, AppState::GAME);
  EXPECT_GE(App().counter->values.score.current, 700);  // the same run goes on
  EXPECT_LE(App().counter->values.score.current, 710);
}

// Each round enters GAME again, because the menu round leaves it. The score of 900 marks the old
// run: after a restart it must be lower, and not necessarily 0, since the new run may already have
// scored within the second that was stepped.
TEST_F(RunPopupsTest, RestartStartsANewRunAndMenuReturnsToTheMenuBothUnpaused) {
  LoadRun();
  auto* pause = dynamic_cast<Quarno::Popups::Pause*>(Run()->popups.pause.Get());
  ASSERT_NE(pause, nullptr);
  for (bool restart : {true, false}) {
    SCOPED_TRACE(restart ? "restart" : "menu");
    App().ChangeState(AppState::GAME);
    Seconds(0.3);
    App().counter->values.score.current = 900;
    // Pauses through the run controller, without the focus notice, and the popup is open before
    // the next frame.
    Run()->Pause();
    ASSERT_TRUE(pause->IsShown());
    if (restart)
      pause->OnRestart();
    else
      pause->OnMenu();
    EXPECT_TRUE(pause->IsShown());  // the change waits for full cover
    Seconds(1);
    EXPECT_FALSE(pause->IsShown());
    EXPECT_FALSE(Run()->IsPause());
    if (restart) {
      EXPECT_EQ(App().state, AppState::GAME);
      EXPECT_LT(App().counter->values.score.current, 900);  // a new run of the same level
    } else {
      // The menu may arrive later than the second already stepped, so this waits up to five more.
      EXPECT_TRUE(Until([&] { return App().state == AppState::MENU; }));
    }
    pause->OnMore();  // changes nothing
    EXPECT_FALSE(pause->IsShown());
  }
}

// The credit does everything in one go: it pays, moves to the next mission and writes both to
// disk. Closing afterwards only leads to FINISH; if it advanced the mission too, the index would
// end at +2.
TEST_F(RunPopupsTest, TheMissionRewardIsPaidOnceAndSavedWithTheNextMission) {
  LoadRun();
  auto* popup = dynamic_cast<CurrencyMission*>(Run()->popups.currency.mission.Get());
  ASSERT_NE(popup, nullptr);
  Quarno::TaskBiz& tasks = *App().taskBiz;
  ASSERT_NE(tasks.mission, nullptr);
  // Index and reward are read before Show, because the credit replaces them with those of the next
  // mission.
  const int index = tasks.mission->GetIndex();
  const int reward = tasks.mission->values.currency;
  ASSERT_GT(reward, 0);
  const int before = App().dao->dataModel.diamond;

  popup->Show();
  Seconds(1.8);
  EXPECT_EQ(App().dao->dataModel.diamond, before);
  // The credit falls after 108 frames and at most 18 frames later. Until stops on the very frame
  // it happens, so the disk checks below see what that frame wrote.
  ASSERT_TRUE(Until([&] { return popup->credited; }, 0.3));
  // The frame the reward shows: a kill now keeps the diamonds and does not offer the reward again.
  EXPECT_EQ(DiamondsOnDisk(), before + reward);
  EXPECT_EQ(PrefOnDisk("missions.index"), index);  // stored as the next mission's index - 1
  // With index 4, for example, the current mission becomes 5 while the file holds 4.
  EXPECT_EQ(tasks.mission->GetIndex(), index + 1);
  // The popup must go on showing the paid amount, though the current mission is already the next
  // one.
  EXPECT_EQ(popup->text->components.text->text.find(std::to_string(reward)) != std::string::npos, true);

  auto* close = popup->buttons.close.Get();
  ASSERT_NE(close, nullptr);
  Seconds(1.2);
  EXPECT_TRUE(close->IsInteractable());
  popup->OnClose();
  Seconds(0.6);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(App().state, AppState::FINISH);
  EXPECT_EQ(tasks.mission->GetIndex(), index + 1);  // exactly one mission on
  EXPECT_EQ(App().dao->dataModel.diamond, before + reward);
}

// FIRST pays 50 as it opens. A video watched to the end turns the popup into SECOND, which pays 50
// more; one closed early or failed leaves it in FIRST with its button usable again after a while.
TEST_F(RunPopupsTest, APresentPaysFiftyAndItsVideoFiftyMoreOnceWhateverTheVideoDoes) {
  LoadRun();
  auto* present = dynamic_cast<CurrencyPresent*>(Run()->popups.currency.present.Get());
  ASSERT_NE(present, nullptr);
  struct Case {
    AdShowOutcome outcome;
    // The total for the round, both halves together: 50 + 50 for WATCH, 50 for the others. The
    // balance is read afresh each round, so the rounds do not add up.
    int paid;
  };
  for (Case c : {Case{AdShowOutcome::WATCH, 100}, Case{AdShowOutcome::CLOSE_EARLY, 50}, Case{AdShowOutcome::FAIL, 50}}) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    ScriptVideos({c.outcome});
    const int before = App().dao->dataModel.diamond;
    present->Show(PresentKind::FIRST);
    // 33 frames in, the first half must be both in memory and in the save file.
    Seconds(0.55);
    EXPECT_EQ(App().dao->dataModel.diamond, before + 50);
    EXPECT_EQ(DiamondsOnDisk(), before + 50);  // written the frame it shows as paid
    Seconds(2.2);
    auto* video = present->buttons.action.Get();
    ASSERT_TRUE(video->IsInteractable());
    present->OnAction();
    EXPECT_FALSE(video->IsInteractable());  // locked until the result
    present->OnAction();                    // a second tap asks nothing more
    Seconds(1.5);
    if (c.paid == 100) {
      EXPECT_EQ(present->type, PresentKind::SECOND);
      EXPECT_EQ(App().dao->dataModel.diamond, before + 100);
      EXPECT_EQ(DiamondsOnDisk(), before + 100);
      // The type is already SECOND here, so a result arriving now has no first half left to turn
      // into a payment.
      present->OnVideoResult(true);  // a late second result pays nothing more
      Seconds(2);
      EXPECT_FALSE(present->IsShown());  // the second present closes by itself
    } else {
      EXPECT_TRUE(present->IsShown());
      EXPECT_EQ(present->type, PresentKind::FIRST);
      // The button comes back with a delay, for which up to 600 frames are allowed. The popup
      // stays open meanwhile, and unlike SECOND it has to be closed by hand.
      EXPECT_TRUE(Until([&] { return video->IsInteractable(); }, 10)) << present->IsShown();
      present->OnClose();
      Seconds(0.6);
      EXPECT_FALSE(present->IsShown());
    }
    EXPECT_EQ(App().dao->dataModel.diamond, before + c.paid);
  }
}

// The second request neither replaces the first nor is lost: its amount and its continuation are
// kept until the first promotion has finished, and then open in turn. The balance goes up by 200
// and then by 50.
TEST_F(RunPopupsTest, APromotionAskedForWhileOneIsOnShowWaitsForItsTurn) {
  LoadRun();
  auto* promo = dynamic_cast<CurrencyPromotion*>(Run()->popups.currency.promotion.Get());
  ASSERT_NE(promo, nullptr);
  const int before = App().dao->dataModel.diamond;
  int continued = 0;
  promo->Show(200, [&] { ++continued; });
  EXPECT_EQ(continued, 1);  // the continuation runs as the popup opens
  Seconds(0.2);
  // Adding 10 instead of 1 makes the total tell the calls apart: 1 means only the first ran, 11
  // means each ran once.
  promo->Show(50, [&] { continued += 10; });
  EXPECT_EQ(promo->value, 200);  // the reward on show keeps its amount
  // 42 frames after the first opening its 200 are paid, and nothing of the waiting 50.
  Seconds(0.5);
  EXPECT_EQ(App().dao->dataModel.diamond, before + 200);
  ASSERT_TRUE(Until([&] { return continued == 11; }, 3));
  EXPECT_EQ(promo->value, 50);
  Seconds(0.6);
  EXPECT_EQ(App().dao->dataModel.diamond, before + 250);
  EXPECT_EQ(DiamondsOnDisk(), before + 250);
  // The queue is empty now, so the popup closes by itself.
  ASSERT_TRUE(Until([&] { return !promo->IsShown(); }, 3));
}

// The burst and the payment fall together, between frame 27 and frame 33. The number of icons does
// not follow the reward: 120 diamonds still start 100 icons.
TEST_F(RunPopupsTest, TheDiamondBurstStartsAHundredIconsThatAllGoBackAndPaysOnce) {
  LoadRun();
  auto* promo = dynamic_cast<CurrencyPromotion*>(Run()->popups.currency.promotion.Get());
  ASSERT_NE(promo, nullptr);
  ASSERT_NE(promo->displayCurrency.Get(), nullptr);
  Quarno::Pool* pool = promo->displayCurrency->poolImgDiamond.Get();
  ASSERT_NE(pool, nullptr);
  // Taken before the popup opens, so the checks measure the burst alone, and a single icon that
  // failed to go back would leave the count above it.
  const int live = pool->Count();
  const int before = App().dao->dataModel.diamond;
  promo->Show(120);
  Seconds(0.45);
  EXPECT_EQ(pool->Count(), live);
  EXPECT_EQ(App().dao->dataModel.diamond, before);
  Seconds(0.1);
  EXPECT_EQ(pool->Count(), live + 100);
  EXPECT_EQ(App().dao->dataModel.diamond, before + 120);
  Seconds(1.2);  // each icon is gone 0.2 s after its second wait: at most 1.1 s after the burst
  EXPECT_EQ(pool->Count(), live);
  ASSERT_TRUE(Until([&] { return !promo->IsShown(); }, 3));
  // Checked again after the closing, since neither the returning icons nor the closing may pay a
  // second time.
  EXPECT_EQ(App().dao->dataModel.diamond, before + 120);
}

// The requested kind is not kept: after 2 as after 0 the type reads 0, with the description as the
// one visible text of the four.
TEST_F(RunPopupsTest, TheRankNoticeShowsItsDescriptionWhateverKindIsAsked) {
  LoadRun();
  auto* rank = dynamic_cast<Quarno::Popups::RankPop*>(Run()->popups.rankPop.Get());
  ASSERT_NE(rank, nullptr);
  for (int kind : {2, 0}) {
    rank->Show(kind);
    Seconds(0.5);
    EXPECT_EQ(rank->type, 0);
    EXPECT_TRUE(rank->texts.desc->states.create);
    EXPECT_FALSE(rank->texts.rank->states.create);
    EXPECT_FALSE(rank->texts.score->states.create);
    EXPECT_FALSE(rank->texts.rankComeOn->states.create);
    rank->OnClose();
    Seconds(0.6);
    EXPECT_FALSE(rank->IsShown());
  }
}

// The argument is ignored: 1000 is asked for and 250 is both stored and shown. The popup closes by
// itself between frame 174 and frame 216, without OnClose and without touching the balance.
TEST_F(RunPopupsTest, TheVipPopupShowsItsFixedAmountAndPaysNothing) {
  LoadRun();
  auto* vip = dynamic_cast<CurrencyVip*>(Run()->popups.currency.vipDaily.Get());
  ASSERT_NE(vip, nullptr);
  const int before = App().dao->dataModel.diamond;
  vip->Show(1000);
  EXPECT_EQ(vip->value, 250);
  EXPECT_NE(vip->text->components.text->text.find("250"), std::string::npos);
  Seconds(2.9);
  EXPECT_TRUE(vip->IsShown());
  Seconds(0.7);
  EXPECT_FALSE(vip->IsShown());
  EXPECT_EQ(App().dao->dataModel.diamond, before);
}

// The same popup is shown three times. OnVideo leaves it open whatever the outcome, and the coin
// button is locked only by the WATCH round, which runs last.
TEST_F(RunPopupsTest, TheNewBallVideoLocksTheCoinButtonOnlyWhenItPays) {
  LoadRun();
  auto* popup = dynamic_cast<Quarno::Popups::UnlockNewBall*>(Run()->popups.unlock.newBall.Get());
  ASSERT_NE(popup, nullptr);
  for (AdShowOutcome outcome : {AdShowOutcome::CLOSE_EARLY, AdShowOutcome::FAIL, AdShowOutcome::WATCH}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    ScriptVideos({outcome});
    // The callback holds a reference to this round's counter, so it has to run before the round
    // ends; the check 0.6 seconds after OnClose also makes sure that it ran just once.
    int closed = 0;
    popup->Show(Quarno::BallItem{}, [&] { ++closed; });
    Seconds(1.7);
    popup->OnVideo();
    Seconds(1.5);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->buttons.btnCoin->IsInteractable(), outcome != AdShowOutcome::WATCH);
    popup->OnClose();
    Seconds(0.6);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(closed, 1);
  }
}

TEST_F(RunPopupsTest, TheOldPlayerNoticeShowsWhatItPaysAndPaysItOnce) {
  // The preferences must be written before the scene loads, because the run reads its progress and
  // whether the notice is due from them.
  MakeOldPlayer(5, 120);
  LoadRun();
  auto* popup = dynamic_cast<Quarno::Popups::UpdataInfoPop*>(Run()->popups.upInfoPop.Get());
  ASSERT_NE(popup, nullptr);
  const int before = App().dao->dataModel.diamond;
  for (int round = 0; round < 2; ++round) {
    // In the first round the menu may open the notice unasked, so it gets a second to do so; in
    // the second round the popup has to be shown by hand.
    if (!Until([&] { return popup->IsShown(); }, 1)) popup->Show();  // the menu offers it once
    Seconds(0.5);
    EXPECT_EQ(popup->texts.txtNum->components.text->text, "1620");
    popup->OnClose();
    Seconds(0.6);
    EXPECT_FALSE(popup->IsShown());
  }
  // Two closings, one payment: the notice still shows 1620 in the second round, but the balance
  // does not reach 3240.
  EXPECT_EQ(App().dao->dataModel.diamond, before + 1620);
  EXPECT_EQ(DiamondsOnDisk(), before + 1620);
  EXPECT_FALSE(App().IsOldPlayer());
}

// Level 7 is saved and level 8 exists only in memory, so finding 8 in the preference file proves
// that Show saved the progress.
TEST_F(RunPopupsTest, UnlockRandomSavesTheRunProgressOnlyWhenAsked) {
  LoadRun();
  auto* popup = dynamic_cast<Quarno::Popups::UnlockRandom*>(Run()->popups.unlock.random.Get());
  ASSERT_NE(popup, nullptr);
  App().counter->values.level = 7;
  App().counter->Save();
  App().counter->values.level = 8;
  ASSERT_NE(PrefOnDisk("values.level"), 8);
  // The last argument decides about saving. With false the file keeps its old level, and with true
  // below it holds 8 as soon as Show returns, with no frame stepped.
  popup->Show(Quarno::Popups::UnlockItemType::PLATE, nullptr, false);
  EXPECT_NE(PrefOnDisk("values.level"), 8);
  popup->OnClose();
  Seconds(0.6);
  popup->Show(Quarno::Popups::UnlockItemType::BALL, nullptr, true);
  EXPECT_EQ(popup->type, Quarno::Popups::UnlockItemType::BALL);
  EXPECT_EQ(PrefOnDisk("values.level"), 8);
}

}  // namespace
