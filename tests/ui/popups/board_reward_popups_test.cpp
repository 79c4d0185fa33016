// The diamond reward popups the board scene holds: they pay there too and never count as open board popups.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "data/game_data_dao.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"
#include "tests/ui/popups/popup_fixture.h"
#include "ui/popups/currency_reward.h"

namespace {

using namespace popup_tests;

// The promotion pays 200 and the second present 50, so the balance ends 250 above the start. The
// layer count is compared with the value read before the first popup, not with 0, so the test
// holds whatever the scene itself has counted.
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
  // The continuation runs inside Show, before any frame is stepped, so the flag is already set on
  // the next line.
  promo->Show(200, [&] { continued = true; });
  EXPECT_TRUE(continued);
  Seconds(1);
  EXPECT_EQ(board->parkingMgr->popLayerNum, layers);
  EXPECT_EQ(App().dao->dataModel.diamond, before + 200);
  EXPECT_EQ(DiamondsOnDisk(), before + 200);
  Seconds(2);
  EXPECT_FALSE(promo->IsShown());
  // SECOND starts directly at the closing half of the present: it needs no video and no OnClose,
  // pays its 50 and is gone within three seconds.
  present->Show(Quarno::Popups::PresentKind::SECOND);
  Seconds(3);
  EXPECT_FALSE(present->IsShown());
  EXPECT_EQ(App().dao->dataModel.diamond, before + 250);
  EXPECT_EQ(board->parkingMgr->popLayerNum, layers);
}

}  // namespace

namespace {

using namespace popup_tests;

// A board popup that differs only in values: the base class with a counting drop-in row from its file.
TEST_F(RunPopupsTest, ACountingBoardPopupHoldsTheBoardWhileOpenAndClosing) {
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Menu"), "");
  Step(10);
  Quarno::Application::MergedController* board = Quarno::Application::MergedController::Current();
  ASSERT_NE(board, nullptr);
  Quarno::Board::ParkingManager* parking = board->parkingMgr.Get();
  ASSERT_NE(parking, nullptr);
  // The panel is named by its path from the object's root, and counts is switched on in the recipe
  // row, so the file alone makes this popup a counting one.
  const auto file = nlohmann::json::parse(R"({"objects": [{"name": "Offer", "components": [
    {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"Quarno::Popups::MergedPopup": {"recipe": {"kind": "DROP_IN", "counts": true}, "rootNode": "Offer/Panel"}}],
    "children": [{"name": "Panel", "components": [{"RectTransform": {"sizeDelta": [800, 600]}},
      {"CanvasGroup": {}}, {"Quarno::Node": {"states": {"create": true}}}]}]}]})");
  engine::BuildResult built = engine::SceneFile::BuildDormant(file, "inline");
  ASSERT_TRUE(built.ok()) << built.error;
  engine::World::Get().WakeDormant(built.objects);
  auto* popup = built.objects[0]->GetComponent<Quarno::Popups::MergedPopup>();
  ASSERT_NE(popup, nullptr);
  // The inline file gives no controller, so it is set before Show, when the popup first has to
  // reach the board's count.
  popup->controller = board;
  Step(1);
  // Starting from 0 makes the 1 and 0 expected below exact values.
  parking->popLayerNum = 0;
  popup->Show();
  EXPECT_EQ(parking->popLayerNum, 1);
  popup->OnClose();
  // 24 frames into the closing the popup still counts; 12 more finish it, so the count drops at
  // the end of the closing and not at OnClose.
  Seconds(0.4);
  EXPECT_EQ(parking->popLayerNum, 1);  // still closing
  Seconds(0.2);
  EXPECT_EQ(parking->popLayerNum, 0);
  EXPECT_FALSE(popup->IsShown());
}

}  // namespace
