// The board's display items: the ball showcase and a gold pack of the buy-gold popup.
#include "board/ball_show_item.h"
#include "board/display_buy_gold_item.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"
#include "tests/board/board_fixture.h"

namespace board_tests {
namespace {

using Quarno::Board::BallShowItem;
using Quarno::Board::DisplayBuyGoldItem;

// The tests build each display item by hand from bare game objects, wiring its nodes, meshes and
// texts before use. The board is loaded first because the items work on its state: the showcase
// follows the selected ball, and the gold pack spends the record's diamonds and marks the shop's
// video as used. NodeOn adds the component that stands for a wired child.
template <class T>
T* NodeOn(engine::GameObject* go) {
  return go->AddComponent<T>();
}

TEST_F(BoardTest, TheShowcaseFollowsTheSelectedBallAndJumpsOncePerTap) {
  LoadBoard();
  engine::GameObject* root = engine::GameObject::Create("Show");
  auto* item = root->AddComponent<BallShowItem>();
  engine::GameObject* ball = engine::GameObject::Create("Ball", root->transform());
  item->nodeBall = NodeOn<Quarno::Node>(ball);
  item->ballMeshFilter = ball->AddComponent<engine::UIMesh>();
  engine::GameObject* dec = engine::GameObject::Create("Dec", root->transform());
  item->decMeshFilter = dec->AddComponent<engine::UIMesh>();
  item->nodeEle = NodeOn<Quarno::Node>(engine::GameObject::Create("Ele", root->transform()));
  Step(2);
  // Create comes after the wiring and picks up the ball that is already selected, without waiting
  // for a change.
  item->Create(true);
  EXPECT_EQ(item->ballItem, Board()->curSelBall);

  // SelBall takes an index, so 19 selects level 20 and 0 selects level 1, which has no decoration
  // and hides the node again.
  Board()->SelBall(19);  // level 20 wears ears
  EXPECT_EQ(item->ballItem->level, 20);
  EXPECT_TRUE(dec->activeSelf());
  EXPECT_NE(item->decMeshFilter->mesh.shared(), nullptr);
  ASSERT_NE(item->ballMeshFilter->material.shared(), nullptr);
  EXPECT_NE(item->ballMeshFilter->material.shared()->mainTexture, nullptr);  // "Balls/ball_20"
  Board()->SelBall(0);
  EXPECT_FALSE(dec->activeSelf());

  item->OnClick();
  item->OnClick();
  int jumps = 0;
  // Only active tweens count: the second tap arrives while the first jump is still running and
  // must not add another.
  for (const auto& s : item->nodeEle->GetTweens())
    if (s.IsActive()) ++jumps;
  EXPECT_EQ(jumps, 1);

  item->Destroy(true);
  Board()->SelBall(19);
  EXPECT_EQ(item->ballItem->level, 1);  // no longer listening
}

TEST_F(BoardTest, AGoldPackIsBoughtWithDiamondsOnlyWhenTheyCover) {
  // One diamond short of the price of 200, so the first OnDiamond must leave both gold and
  // diamonds alone.
  LoadBoard([](Quarno::GameDataModel& m) { m.diamond = 199; });
  engine::GameObject* root = engine::GameObject::Create("Pack");
  auto* row = root->AddComponent<DisplayBuyGoldItem>();
  row->txtPrice = engine::GameObject::Create("Price", root->transform())->AddComponent<engine::Text>();
  row->btnBuy = NodeOn<Quarno::Node>(engine::GameObject::Create("Buy", root->transform()));
  row->btnFree = NodeOn<Quarno::Node>(engine::GameObject::Create("Free", root->transform()));
  Step(2);
  Board()->diamondShopBiz->Reset();
  const Quarno::DiamondShopItem pack = Board()->diamondShopBiz->itemList[0];
  row->SetItem(pack);
  EXPECT_EQ(row->txtPrice->text, "200");
  EXPECT_TRUE(row->btnFree->states.create);  // the video pack before its video
  EXPECT_FALSE(row->btnBuy->states.create);

  const double gold = Record().gold;
  row->OnDiamond();
  EXPECT_EQ(Record().diamond, 199);
  EXPECT_DOUBLE_EQ(Record().gold, gold);

  // The video's result is passed in directly. It pays the pack without diamonds and swaps the free
  // button for the buy button.
  row->OnVideoResult(true);
  EXPECT_DOUBLE_EQ(Record().gold, gold + pack.goldNum);
  EXPECT_TRUE(Board()->diamondShopBiz->videoUsed);
  EXPECT_TRUE(row->btnBuy->states.create);
  EXPECT_FALSE(row->btnFree->states.create);

  // Exactly the price is enough and leaves 0. The gold now holds two packs, one from the video and
  // one from the diamonds.
  Record().diamond = 200;
  row->OnDiamond();
  EXPECT_EQ(Record().diamond, 0);
  EXPECT_DOUBLE_EQ(Record().gold, gold + 2 * pack.goldNum);
}

}  // namespace
}  // namespace board_tests
