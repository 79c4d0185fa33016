#include "services/tip_manager.h"

#include <gtest/gtest.h>

#include "engine/app/time.h"
#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quarno::Services::TipLayer;
using Quarno::Services::TipManager;

class TipLayerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    TipManager::singleton.Setup(canvas->transform());
  }
  TipLayer* Show(const std::string& text) {
    TipManager::singleton.Show(text, 3.0f);
    while (!TipManager::singleton.layer && engine::Addressables::pendingCount() > 0) Step(1);
    return TipManager::singleton.layer.Get();
  }
  // Seconds since `start` (game time).
  static double Since(double start) { return engine::Time::timeAsDouble() - start; }

  engine::GameObject* canvas = nullptr;
};

TEST_F(TipLayerTest, ATipFadesAndSlidesInThenLeavesTwoAndAHalfSecondsAfterItWasShown) {
  TipLayer* layer = Show("Not enough gold");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->transform()->parent(), canvas->transform());
  EXPECT_EQ(layer->txtTip->text, "Not enough gold");
  EXPECT_TRUE(layer->gameObject()->activeSelf());
  EXPECT_NEAR(layer->canvasGroup->alpha, 0.0f, 0.01f) << "starts transparent";
  EXPECT_EQ(layer->transform()->localPosition(), engine::Vector3(0, -500, 0));

  const double start = engine::Time::timeAsDouble();
  auto until = [&](double seconds) {
    while (Since(start) < seconds - 1e-6) Step(1);
  };
  until(0.6);
  Step(1);
  EXPECT_FLOAT_EQ(layer->canvasGroup->alpha, 1.0f) << "faded in over 0.6 s";
  until(1.3);
  Step(1);
  EXPECT_NEAR(layer->transform()->localPosition().y, 0.0f, 0.5f) << "slid up by 1.3 s";
  until(1.75);
  EXPECT_FLOAT_EQ(layer->canvasGroup->alpha, 1.0f) << "held until 1.8 s";
  until(2.05);
  EXPECT_NEAR(layer->transform()->localPosition().y, 50.0f, 0.5f) << "moved on to 50 by 2.0 s";
  EXPECT_FLOAT_EQ(layer->canvasGroup->alpha, 0.0f) << "faded out by 2.0 s";
  EXPECT_TRUE(layer->gameObject()->activeSelf());
  until(2.45);
  EXPECT_TRUE(layer->gameObject()->activeSelf());
  until(2.55);
  EXPECT_FALSE(layer->gameObject()->activeSelf()) << "gone at 2.5 s";
}

TEST_F(TipLayerTest, LaterTipsReuseTheLayerAndTheCloseButtonFadesItOutInAThirdOfASecond) {
  TipLayer* first = Show("one");
  Step(200);
  ASSERT_FALSE(first->gameObject()->activeSelf());
  TipManager::singleton.Show("two", 1.0f);
  EXPECT_EQ(engine::Addressables::pendingCount(), 0u) << "no second load";
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->txtTip->text, "two");
  Step(60);
  ASSERT_FLOAT_EQ(first->canvasGroup->alpha, 1.0f);
  first->btnClose->Press();
  Step(10);
  EXPECT_GT(first->canvasGroup->alpha, 0.0f);
  Step(10);
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "faded out in 0.3 s";
  EXPECT_EQ(canvas->transform()->children().size(), 1u);
}

}  // namespace
