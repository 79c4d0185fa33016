// The diamond reward popups the board scene holds: they pay there too and never count as open board popups.
#include <gtest/gtest.h>

#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "data/game_data_dao.h"
#include "tests/ui/popups/popup_fixture.h"
#include "ui/popups/currency_reward.h"

namespace {

using namespace popup_tests;

TEST_F(RunPopupsTest, BoardRewardPopupsPayWithoutBlockingTheBoard) {
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Menu"), "");
  Step(10);
  Quarno::Application::MergedController* board = Quarno::Application::MergedController::Current();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->parkingMgr.Get(), nullptr);
  auto* promo = dynamic_cast<Quarno::Popups::CurrencyPromotion*>(board->popups.currency.promotion.Get());
  auto* present = dynamic_cast<Quarno::Popups::CurrencyPresent*>(board->popups.currency.present.Get());
  ASSERT_NE(promo, nullptr);
  ASSERT_NE(present, nullptr);
  const int layers = board->parkingMgr->popLayerNum;
  const int before = App().dao->dataModel.diamond;
  bool continued = false;
  promo->Show(200, [&] { continued = true; });
  EXPECT_TRUE(continued);
  Seconds(1);
  EXPECT_EQ(board->parkingMgr->popLayerNum, layers);
  EXPECT_EQ(App().dao->dataModel.diamond, before + 200);
  EXPECT_EQ(DiamondsOnDisk(), before + 200);
  Seconds(2);
  EXPECT_FALSE(promo->IsShown());
  present->Show(Quarno::Popups::PresentKind::SECOND);
  Seconds(3);
  EXPECT_FALSE(present->IsShown());
  EXPECT_EQ(App().dao->dataModel.diamond, before + 250);
  EXPECT_EQ(board->parkingMgr->popLayerNum, layers);
}

}  // namespace
