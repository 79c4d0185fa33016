// The scratch card played headless in the "Application" scene: the entry button in the menu, the panel,
// scripted scratching, the measured share, the payout and the day's counters.
#include <gtest/gtest.h>

#include <cmath>

#include "app/controller.h"
#include "app/slope_controller.h"
#include "data/game_data_dao.h"
#include "engine/app/application.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "scratch/scraping_card_system.h"
#include "scratch/scratch_card_manager.h"
#include "scratch/scratch_mask.h"
#include "scratch/scratchers.h"
#include "scratch/scratchers_enter_btn.h"
#include "tests/app/app_fixture.h"

namespace {

using Quarno::Scratch::MaskRatio;
using Quarno::Scratch::ScrapingCardSystem;
using Quarno::Scratch::ScratchCardManager;
using Quarno::Scratch::ScratchCardPrefs;
using Quarno::Scratch::ScratchMask;
using Quarno::Scratch::Scratchers;

class ScratchCardTest : public app_tests::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    engine::Application::Get().SetFrameSecondsOverride(1.0f / 60.0f);
    engine::Input::SetScreen(1080, 1920, 420);
  }
  ScratchCardManager& Manager() { return ScratchCardManager::instance(); }
  void LoadRun() {
    ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
    for (int i = 0; i < 60 && !Manager().enterButton; ++i) Step(1);
    ASSERT_TRUE(Manager().enterButton) << "the entry button never showed in the menu";
    Step(2);
  }
  // A player's restart: unsaved preferences are lost (a kill), the process starts again.
  void Restart() {
    engine::Application::Get().ResetForTests();
    Quarno::Application::Controller::ResetForTests();
    engine::Prefs::Load();
    engine::Application::Get().SetFrameSecondsOverride(1.0f / 60.0f);
  }
  void Tap(engine::GameObject* go) {
    engine::Rect r = engine::UiLayout::ScreenRect(go);
    engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, {r.x + r.width / 2, r.y + r.height / 2});
    Step(4);
  }
  ScrapingCardSystem* OpenCard() {
    Tap(Manager().enterButton->gameObject());
    for (int i = 0; i < 30 && !Manager().cardSystem; ++i) Step(1);
    Step(2);
    return Manager().cardSystem.Get();
  }
  // Sampled share counted straight from the mask's pixels: every tenth pixel each way.
  static float SampledShare(const ScratchMask& m) {
    int samples = 0, hit = 0;
    for (int y = 0; y < m.height(); y += 10)
      for (int x = 0; x < m.width(); x += 10) {
        ++samples;
        hit += m.data()[static_cast<size_t>(y) * m.width() + x] != 0;
      }
    return samples ? static_cast<float>(hit) / samples : 0.0f;
  }
  int Diamonds() { return App().dao->dataModel.diamond; }
};


TEST_F(ScratchCardTest, TheShareAtEachMeasureIsTheSampledCountOfTheStampedPixels) {
  LoadRun();
  ScrapingCardSystem* card = OpenCard();
  ASSERT_NE(card, nullptr);
  Scratchers* s = card->scratchers.Get();
  ASSERT_NE(s, nullptr);
  const MaskRatio ratios[] = {MaskRatio::_1x, MaskRatio::_2x, MaskRatio::_4x, MaskRatio::_8x, MaskRatio::_16x};
  const int divisors[] = {16, 8, 4, 2, 1};
  const float brushes[] = {10, 25, 45};
  engine::Rect r = engine::UiLayout::ScreenRect(s->gameObject());
  for (int ri = 0; ri < 5; ++ri) {
    for (float brush : brushes) {
      SCOPED_TRACE(testing::Message() << "divisor " << divisors[ri] << " brush " << brush);
      s->ratio = ratios[ri];
      s->paintBrushSize = brush;
      s->openPercentage = 2;  // measure only, never finish
      card->NewCard();
      Step(3);
      ASSERT_EQ(s->mask().width(), 600 / divisors[ri]);
      const std::vector<uint8_t> fresh = s->revealTexture()->pixels();
      int measures = 0;
      int f = engine::Time::frameCount() + 1;
      engine::ScriptedInput::Press(f, {r.x + 5, r.y + r.height - 5});
      int frame = f + 1;
      for (int row = 0; row < 6; ++row) {
        float y = r.y + r.height - 40 - row * (r.height / 6);
        for (int k = 0; k <= 20; ++k) {
          float x = row % 2 == 0 ? r.x + 5 + k * (r.width - 10) / 20 : r.x + r.width - 5 - k * (r.width - 10) / 20;
          engine::ScriptedInput::Move(frame++, {x, y});
        }
      }
      engine::ScriptedInput::Release(frame, {r.x + 5, r.y + 5});
      while (engine::Time::frameCount() <= frame) {
        Step(1);
        if (s->measures != measures) {
          measures = s->measures;
          EXPECT_FLOAT_EQ(s->lastShare, SampledShare(s->mask())) << "measure " << measures;
        }
      }
      // 126 drag frames of 1/60 s: a measure after every 13 frames.
      EXPECT_GE(measures, 8);
      EXPECT_GT(s->lastShare, 0.0f);
      // The uploaded cover is cut by the mask's coverage everywhere (the last stamps upload next frame).
      Step(1);
      const auto& px = s->revealTexture()->pixels();
      const auto& m = s->mask().data();
      int mismatches = 0;
      for (size_t i = 0; i < m.size(); ++i)
        mismatches += px[i * 4 + 3] != fresh[i * 4 + 3] * (255 - m[i]) / 255;
      EXPECT_EQ(mismatches, 0);
    }
  }
}

TEST_F(ScratchCardTest, TheCardFinishesOnTheFirstMeasureOverTheThresholdAndPaysEachCellOnce) {
  LoadRun();
  ScrapingCardSystem* card = OpenCard();
  ASSERT_NE(card, nullptr);
  Scratchers* s = card->scratchers.Get();
  int expected = 0;
  for (auto& [k, reward] : card->cardRewards) expected += reward.count;
  EXPECT_GE(expected, 40);
  EXPECT_LE(expected, 99);
  const int before = Diamonds();
  engine::Rect r = engine::UiLayout::ScreenRect(s->gameObject());
  int f = engine::Time::frameCount() + 1;
  engine::ScriptedInput::Press(f, {r.x + 5, r.y + r.height - 5});
  int frame = f + 1;
  for (int row = 0; row < 12; ++row) {
    float y = r.y + r.height - 5 - row * (r.height / 11.5f);
    for (int k = 0; k <= 12; ++k) {
      float x = row % 2 == 0 ? r.x + 5 + k * (r.width - 10) / 12 : r.x + r.width - 5 - k * (r.width - 10) / 12;
      engine::ScriptedInput::Move(frame++, {x, y});
    }
  }
  engine::ScriptedInput::Release(frame, {r.x + 5, r.y + 5});
  float previous = 0;
  int measures = 0;
  while (engine::Time::frameCount() <= frame && !s->isFinished) {
    Step(1);
    if (s->measures != measures) {
      measures = s->measures;
      if (!s->isFinished) {
        EXPECT_LE(s->lastShare, 0.65f);
        previous = s->lastShare;
      }
    }
  }
  ASSERT_TRUE(s->isFinished);
  EXPECT_GT(s->lastShare, 0.65f);
  EXPECT_LE(previous, 0.65f);
  EXPECT_EQ(Diamonds(), before + expected);
  EXPECT_EQ(ScratchCardPrefs::GetRemainingTimes(), 0);
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 1);
  EXPECT_EQ(ScratchCardPrefs::GetUsedTimes(), 1);
  // Scratching a finished card and closing the panel pays nothing more.
  engine::ScriptedInput::Drag(engine::Time::frameCount() + 1, {r.x + 10, r.y + 10}, {r.x + r.width - 10, r.y + 10}, 20);
  Step(30);
  card->OnBack();
  Step(5);
  EXPECT_EQ(Diamonds(), before + expected);
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 1);
  EXPECT_EQ(card->paidCards, 1);
  // The panel reopens on the finished card: the video button and the day's count.
  Tap(Manager().enterButton->gameObject());
  EXPECT_TRUE(card->btnAd->activeSelf());
  EXPECT_EQ(card->countTxt->text, "9/10");
  EXPECT_EQ(Manager().enterButton->txtNum->text, "9/10");
  // Killed half a second after the payout: the diamonds and the counters are on disk.
  Step(30);
  Restart();
  EXPECT_EQ(Diamonds(), before + expected);
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 1);
}

TEST_F(ScratchCardTest, ClosingAStartedCardPaysItOnceAndAnUnstartedOneNothing) {
  LoadRun();
  ScrapingCardSystem* card = OpenCard();
  ASSERT_NE(card, nullptr);
  Scratchers* s = card->scratchers.Get();
  const int before = Diamonds();
  card->OnBack();
  EXPECT_EQ(Diamonds(), before);
  EXPECT_EQ(ScratchCardPrefs::GetRemainingTimes(), 1);
  Tap(Manager().enterButton->gameObject());
  engine::Rect r = engine::UiLayout::ScreenRect(s->gameObject());
  engine::ScriptedInput::Drag(engine::Time::frameCount() + 1, {r.x + 20, r.y + 300}, {r.x + 300, r.y + 300}, 6);
  Step(10);
  EXPECT_FALSE(card->isCanUse);
  EXPECT_FALSE(s->isFinished);
  int expected = 0;
  for (auto& [k, reward] : card->cardRewards) expected += reward.count;
  card->OnBack();
  EXPECT_EQ(Diamonds(), before + expected);
  card->OnBack();
  EXPECT_EQ(Diamonds(), before + expected);
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 1);
}

TEST_F(ScratchCardTest, TheHandHintShowsAfterThreeIdleSecondsAndTheFirstStrokeClosesIt) {
  LoadRun();
  ScrapingCardSystem* card = OpenCard();
  ASSERT_NE(card, nullptr);
  Step(150);
  EXPECT_FALSE(card->hand->activeSelf());
  Step(40);
  EXPECT_TRUE(card->hand->activeSelf());
  engine::Rect r = engine::UiLayout::ScreenRect(card->scratchers->gameObject());
  engine::ScriptedInput::Drag(engine::Time::frameCount() + 1, {r.x + 20, r.y + 300}, {r.x + 300, r.y + 300}, 6);
  Step(10);
  EXPECT_FALSE(card->hand->activeSelf());
  EXPECT_FALSE(card->isCanUse);
  Step(240);
  EXPECT_FALSE(card->hand->activeSelf());  // a started card shows no hint
}

TEST_F(ScratchCardTest, TwoFingersStrokeApartAndTheMeasuringTimerCountsEachFrameOnce) {
  engine::Input::SetMultiTouchEnabled(true);
  LoadRun();
  ScrapingCardSystem* card = OpenCard();
  ASSERT_NE(card, nullptr);
  Scratchers* s = card->scratchers.Get();
  engine::Rect r = engine::UiLayout::ScreenRect(s->gameObject());
  const float top = r.y + r.height - 60, bottom = r.y + 60;
  int f = engine::Time::frameCount() + 1;
  engine::ScriptedInput::Press(f, {r.x + 40, top}, 0);
  engine::ScriptedInput::Press(f, {r.x + 40, bottom}, 1);
  for (int k = 1; k <= 10; ++k) {
    engine::ScriptedInput::Move(f + k, {r.x + 40 + k * 40, top}, 0);
    engine::ScriptedInput::Move(f + k, {r.x + 40 + k * 40, bottom}, 1);
  }
  Step(12);
  EXPECT_TRUE(s->isCanScrapeCard);
  EXPECT_GT(s->timer, 0.0f);
  EXPECT_LE(s->timer, 11.5f / 60.0f);  // one frame time per frame, not one per finger
  EXPECT_EQ(s->measures, 0);            // two fingers for ten frames are still under 0.2 s
  // Nothing was stamped between the two fingers' rows.
  const ScratchMask& m = s->mask();
  int between = 0;
  for (int y = m.height() * 35 / 100; y < m.height() * 65 / 100; ++y)
    for (int x = 0; x < m.width(); ++x) between += m.At(x, y) != 0;
  EXPECT_EQ(between, 0);
  EXPECT_GT(m.At(m.width() / 3, m.height() * 9 / 10), 0);
  EXPECT_GT(m.At(m.width() / 3, m.height() / 10), 0);
  engine::ScriptedInput::Release(engine::Time::frameCount() + 1, {r.x + 440, top}, 0);
  engine::ScriptedInput::Release(engine::Time::frameCount() + 1, {r.x + 440, bottom}, 1);
  Step(2);
  engine::Input::SetMultiTouchEnabled(false);
}

TEST_F(ScratchCardTest, TheUsedCountResetsAtTheDayBoundaryOnTheRunSceneStart) {
  ScratchCardPrefs::SetTodayUsedTimes(4);
  ScratchCardPrefs::SetDailyTime("2026-03-02");
  LoadRun();
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 4);  // same day
  EXPECT_EQ(Manager().enterButton->txtNum->text, "6/10");
  engine::Clock::SetFixedLocal(app_tests::kNoon + 11 * 3600 + 59 * 60);  // 23:59 the same day
  Restart();
  LoadRun();
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 4);
  engine::Clock::SetFixedLocal(app_tests::kNoon + 12 * 3600);  // midnight
  Restart();
  LoadRun();
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 0);
  EXPECT_EQ(ScratchCardPrefs::GetDailyTime(), "2026-03-03");
  EXPECT_EQ(ScratchCardPrefs::GetRemainingTimes(), 1);  // the day refills nothing
  EXPECT_EQ(Manager().enterButton->txtNum->text, "10/10");
  // A clock moved back keeps today's count; an unreadable day counts as a first start.
  ScratchCardPrefs::SetTodayUsedTimes(3);
  engine::Clock::SetFixedLocal(app_tests::kNoon - 86400);
  Restart();
  LoadRun();
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 3);
  ScratchCardPrefs::SetDailyTime("yesterday");
  Restart();
  LoadRun();
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 0);
}

TEST_F(ScratchCardTest, TheDaysLimitHoldsAcrossRestartsAndKills) {
  LoadRun();
  ScrapingCardSystem* card = OpenCard();
  ASSERT_NE(card, nullptr);
  for (int i = 0; i < 5; ++i) {
    if (i > 0) {
      card->OnVideoResult(true);
      Step(70);  // the finished card flies away, a new one comes
    }
    card->ScrapingFinish(false);
  }
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 5);
  Restart();  // killed right after the fifth payout: nothing was saved by hand
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 5);
  LoadRun();
  card = OpenCard();
  ASSERT_NE(card, nullptr);
  for (int i = 0; i < 5; ++i) {
    card->OnVideoResult(true);
    Step(70);
    card->ScrapingFinish(false);
  }
  Restart();
  LoadRun();
  EXPECT_EQ(ScratchCardPrefs::GetTodayUsedTimes(), 10);
  EXPECT_EQ(ScratchCardPrefs::GetUsedTimes(), 10);
  EXPECT_EQ(Manager().enterButton->txtNum->text, "0/10");
  EXPECT_FALSE(Manager().enterButton->redTip->activeSelf());
  card = OpenCard();
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->btnAd->activeSelf());
  EXPECT_TRUE(card->btnTomorrow->activeSelf());
  EXPECT_FALSE(card->scratchers->isCanScrapeCard);
}

TEST_F(ScratchCardTest, TheEntryButtonFollowsTheMenuAndOneTapLoadsOnePanel) {
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
  // A hide that arrives while the button is still loading keeps it hidden.
  for (int i = 0; i < 60 && !Manager().buttonLoading(); ++i) Step(1);
  ASSERT_TRUE(Manager().buttonLoading());
  Manager().HideEnterButton();
  for (int i = 0; i < 10 && !Manager().enterButton; ++i) Step(1);
  ASSERT_TRUE(Manager().enterButton);
  EXPECT_FALSE(Manager().enterButton->gameObject()->activeSelf());
  Manager().ShowEnterButton();
  Step(2);
  EXPECT_TRUE(Manager().enterButton->gameObject()->activeInHierarchy());
  // Two taps while the panel loads make one panel.
  Manager().ShowCard();
  Manager().ShowCard();
  Step(5);
  int panels = 0;
  engine::GameObject* canvas = Manager().cardParent.Get();
  ASSERT_NE(canvas, nullptr);
  for (engine::Transform* child : canvas->transform()->children())
    panels += child->gameObject()->GetComponent<ScrapingCardSystem>() != nullptr;
  EXPECT_EQ(panels, 1);
}

TEST_F(ScratchCardTest, TheDemoSetsTheCardUpWithoutTheRunControllerAndStillPays) {
  engine::GameObject* root = engine::GameObject::Create("Canvas", nullptr, true);
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::CanvasScaler>();
  root->rectTransform()->sizeDelta = {1080, 1920};
  engine::GameObject* anchor = engine::GameObject::Create("Anchor", root->transform(), true);
  auto* demo = root->AddComponent<Quarno::Scratch::ScratchersDemo>();
  demo->uiRoot = root;
  demo->transBtnEnter = anchor;
  for (int i = 0; i < 20 && !Manager().enterButton; ++i) Step(1);
  ASSERT_TRUE(Manager().enterButton);
  EXPECT_EQ(Manager().controller.Get(), nullptr);
  EXPECT_EQ(Manager().enterButton->transform()->parent(), root->transform());
  Manager().ShowCard();
  for (int i = 0; i < 20 && !Manager().cardSystem; ++i) Step(1);
  ScrapingCardSystem* card = Manager().cardSystem.Get();
  ASSERT_NE(card, nullptr);
  Step(2);
  engine::Rect r = engine::UiLayout::ScreenRect(card->scratchers->gameObject());
  engine::ScriptedInput::Drag(engine::Time::frameCount() + 1, {r.x + 20, r.y + 300}, {r.x + 300, r.y + 300}, 6);
  Step(10);
  EXPECT_GT(card->scratchers->mask().Share(), 0.0f);
  int expected = 0;
  for (auto& [k, reward] : card->cardRewards) expected += reward.count;
  const int before = Diamonds();
  card->OnBack();
  EXPECT_EQ(Diamonds(), before + expected);
}

TEST(ScratchMaskTest, AFastStrokeStampsEveryTwentyPixelsAndStampsOutsideCountNothing) {
  ScratchMask m;
  m.Resize(300, 10);
  // Stamps of 1 pixel at 0, 20, ..., 100 along the first row.
  for (int k = 0; k <= 5; ++k) m.Stamp((k * 20 + 0.5f) / 300.0f, 0.5f / 10.0f, 1);
  for (int x = 0; x < 300; ++x) EXPECT_EQ(m.At(x, 0) != 0, x % 20 == 0 && x <= 100) << x;
  m.Stamp(-1, -1, 5);
  m.Stamp(2, 0.5f, 5);
  m.Stamp(NAN, 0.5f, 5);
  EXPECT_FLOAT_EQ(m.Share(), 6.0f / 30.0f);  // samples x = 0, 10, ..., 290 on row 0
  ScratchMask empty;
  empty.Resize(0, 0);
  EXPECT_EQ(empty.Share(), 0.0f);
  EXPECT_EQ(empty.SampleCount(), 0);
  ScratchMask big;
  big.Resize(300, 300);
  EXPECT_EQ(big.SampleCount(), 900);
}

TEST(ScratchRewardsTest, EveryCardPaysFortyToNinetyNineDiamondsInThreeToNineCells) {
  for (int i = 0; i < 2000; ++i) {
    auto rewards = ScrapingCardSystem::GenerateRewards();
    ASSERT_EQ(rewards.size(), 9u);
    int total = 0, cells = 0;
    for (auto& [k, r] : rewards) {
      ASSERT_NE(r.type, Quarno::Scratch::ScratchRewardType::Coin);
      if (r.type == Quarno::Scratch::ScratchRewardType::Diamond) {
        ASSERT_GE(r.count, 1);
        total += r.count;
        ++cells;
      } else {
        ASSERT_EQ(r.count, 0);
      }
    }
    ASSERT_GE(cells, 3);
    ASSERT_LE(cells, 9);
    ASSERT_GE(total, cells >= 7 ? 50 : 40);
    ASSERT_LE(total, cells >= 7 ? 99 : 59);
  }
}

}  // namespace
