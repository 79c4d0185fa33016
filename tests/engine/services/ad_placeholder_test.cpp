#include "engine/services/ad_placeholder.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using engine::AdPlaceholder;
using engine::UiVertex;

// Bounds of a run of vertices.
engine::Rect Bounds(const std::vector<UiVertex>& v, size_t first, size_t count) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (size_t i = first; i < first + count; ++i) {
    x0 = std::min(x0, v[i].position.x), y0 = std::min(y0, v[i].position.y);
    x1 = std::max(x1, v[i].position.x), y1 = std::max(y1, v[i].position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST(AdPlaceholderTest, CountdownDigitsAreSevenSegmentNumbers) {
  const std::vector<std::pair<int, size_t>> cases = {{8, 7}, {1, 2}, {10, 2 + 6}, {0, 6}, {-3, 6}};
  for (const auto& [number, segments] : cases) {
    std::vector<UiVertex> v;
    AdPlaceholder::BuildNumber(number, {100, 100}, 40, engine::Color::White(), v);
    EXPECT_EQ(v.size(), segments * 6) << number;
  }
}

TEST(AdPlaceholderTest, AShownAdCoversTheScreenAndItsBarFillsAsTimePasses) {
  engine::ShownAd ad;
  ad.format = engine::AdFormat::REWARDED;
  ad.startedAt = 10.0;
  ad.endsAt = 15.0;
  std::vector<UiVertex> start, half;
  AdPlaceholder::BuildShown(ad, 10.0, 1080, 1920, start);
  AdPlaceholder::BuildShown(ad, 12.5, 1080, 1920, half);
  const engine::Rect screen = Bounds(start, 0, 6);
  EXPECT_EQ(screen.width, 1080);
  EXPECT_EQ(screen.height, 1920);
  // Quads: background, panel, bar, fill, then the digits.
  const engine::Rect bar = Bounds(half, 12, 6), fill = Bounds(half, 18, 6);
  EXPECT_NEAR(fill.width, bar.width * 0.5f, 0.01f);
  EXPECT_NEAR(Bounds(start, 18, 6).width, 0.0f, 0.01f);
  EXPECT_EQ(start.size(), (4 + 5) * 6u) << "a 5 on the countdown";
}

TEST(AdPlaceholderTest, TheBannerIsABarAlongTheBottom) {
  std::vector<UiVertex> v;
  AdPlaceholder::BuildBanner(engine::BannerPosition::BOTTOM_CENTER, 1080, 1920, v);
  const engine::Rect r = Bounds(v, 0, 6);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.width, 1080);
  EXPECT_NEAR(r.height, AdPlaceholder::BannerHeight(1920), 0.01f);
}

}  // namespace

namespace {

class AdPlaceholderFrameTest : public testing_support::EngineTest {};

// Each frame the placeholders go to the UI overlay after the UI's own triangles, and only while shown.
TEST_F(AdPlaceholderFrameTest, ShownAdsAndVisibleBannersAreDrawnOverTheUi) {
  engine::AdMediation& ads = engine::AdMediation::Get();
  engine::AdMediationSettings s;
  s.initDelay = 0;
  s.loadLatency = 0;
  s.show = engine::AdShowOutcome::PLAYER;
  ads.Configure(s);
  ads.SetSdkKey("key");
  ads.Initialize();
  Step(2);
  Step(1);
  EXPECT_EQ(engine::UiBatch::CommandCount(), 0u);

  ads.CreateBanner("b", engine::BannerPosition::BOTTOM_CENTER);
  ads.ShowBanner("b");
  Step(1);
  ASSERT_EQ(engine::UiBatch::CommandCount(), 2u) << "the bar and its label";
  EXPECT_EQ(engine::UiBatch::commands()[0].texture, nullptr);
  EXPECT_NE(engine::UiBatch::commands()[1].texture, nullptr);

  ads.Load(engine::AdFormat::REWARDED, "r");
  Step(2);
  ads.Show(engine::AdFormat::REWARDED, "r", "revive");
  Step(1);
  EXPECT_EQ(engine::UiBatch::CommandCount(), 4u) << "the banner, then the full-screen ad over it";
  ads.HideBanner("b");
  ads.CloseShown();
  Step(1);
  EXPECT_EQ(engine::UiBatch::CommandCount(), 0u);
  EXPECT_EQ(AdPlaceholder::Title(engine::ShownAd{engine::AdFormat::REWARDED, "r", "revive"}), "Rewarded video - revive");
}

}  // namespace
