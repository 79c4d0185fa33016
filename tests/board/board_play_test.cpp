// Buying, dragging, merging, swapping and recycling on the real "Menu" scene, driven by scripted pointer input.
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "tests/board/board_fixture.h"

namespace board_tests {
namespace {

using Quarno::GameConfig;
using Quarno::GameDataModel;

// The tests load the board, often with a record edited by a lambda, act on it through scripted
// drags and taps or direct board calls, and step frames so the effects can settle. They then
// compare two sides that must agree: the balls and boxes on the places, and the record with its
// plantLvs, gold and profitPerSecond. Places count from 0 but levels from 1, so RowOf(2) reads
// ballList[1]. Expected sell prices and incomes are read from that table instead of being written
// out as numbers.
const Quarno::BallItem& RowOf(int level) { return GameConfig::GetInstance()->ballList[level - 1]; }

TEST_F(BoardTest, QuickBuyPlacesTheBallOnTheFirstEmptyPlaceForItsPrice) {
  LoadBoard();
  const double gold = Record().gold;
  Quarno::BallItem* item = Board()->curQaBall;
  ASSERT_NE(item, nullptr);
  // The price is taken before the purchase because item points at the live row, whose curBuyGold
  // rises with the buy.
  const double price = Board()->DiscountPrice(item->curBuyGold);
  Board()->BuyDefaultNewBall(item->level);
  Step(2);
  EXPECT_EQ(LevelOn(1), item->level);
  EXPECT_EQ(Record().plantLvs[1], item->level);
  EXPECT_DOUBLE_EQ(Record().gold, gold - price);
  EXPECT_EQ(Record().goldBuyTimes[item->level - 1], 1);
  EXPECT_GT(item->curBuyGold, price);  // the next one costs more
  EXPECT_EQ(Board()->guideId, 1);
  EXPECT_EQ(LastToast(), 0);
}

TEST_F(BoardTest, TheQuickBuyButtonBuysWhenTapped) {
  LoadBoard([](GameDataModel& m) { m.gold = 1e6; });
  engine::GameObject* button = engine::GameObject::Find("Canvas/Screens/Merged/Bottom/Buy");
  if (!button) GTEST_SKIP() << "no quick-buy button in the scene";
  engine::Matrix4 m;
  ASSERT_TRUE(engine::UiLayout::LocalToScreen(button, m));
  // The translation row of the matrix gives the button's origin in screen pixels. The tap is
  // scheduled for the next frame, so it only happens once Step runs.
  engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, {m[3][0], m[3][1]});
  Step(6);
  EXPECT_EQ(LevelOn(1), 1);
  EXPECT_EQ(Record().plantLvs[1], 1);
}

TEST_F(BoardTest, BuyingWithoutGoldOrWithoutPlaceShowsItsToastAndChangesNothing) {
  LoadBoard([](GameDataModel& m) { m.gold = 10; });
  Board()->BuyDefaultNewBall(1);
  EXPECT_EQ(LastToast(), Quarno::Board::NOTENOUGHGOLD);
  Step(3);
  engine::GameObject* toast = engine::GameObject::Find("Canvas/Toasts/ToastGold");
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->activeInHierarchy());
  EXPECT_EQ(Board()->GetEmptyPlaceCount(), 3);
  EXPECT_DOUBLE_EQ(Record().gold, 10);

  // With plenty of gold, the three buys fill the three empty places, and the fourth can fail only
  // for want of a place.
  Record().gold = 1e9;
  for (int i = 0; i < 3; ++i) Board()->BuyNewBall(1);
  EXPECT_EQ(Board()->GetEmptyPlaceCount(), 0);
  const double gold = Record().gold;
  Board()->BuyNewBall(1);
  EXPECT_EQ(LastToast(), Quarno::Board::NOEMPTYPLACE);
  EXPECT_DOUBLE_EQ(Record().gold, gold);

  Record().diamond = 0;
  // The ball is fetched before Recycle, while the place still holds it. Freeing place 3 leaves the
  // missing diamonds as the reason for the next refusal.
  Quarno::Board::Plane* sold = BallOn(3);
  Board()->Recycle(Place(3));
  sold->Destroy(true);
  Board()->BuyNewBallUseDiamond(1);
  EXPECT_EQ(LastToast(), Quarno::Board::NOTENOUGHDIAMOND);
  EXPECT_EQ(LevelOn(3), 0);
}

TEST_F(BoardTest, DraggingABallOntoItsTwinMergesThemIntoTheNextLevel) {
  LoadBoard([](GameDataModel& m) { m.plantLvs = {1, 1}; });
  int ballChanges = 0;
  // OnBallChange is static and outlives this test, while the lambda refers to a local counter. The
  // subscription therefore has to be removed before the test returns.
  const auto subscription = Quarno::Board::ParkingManager::OnBallChange.Subscribe([&] { ++ballChanges; });
  const int exp = Record().exp;
  DragPlace(1, 0);
  EXPECT_EQ(LevelOn(0), 2);
  EXPECT_EQ(LevelOn(1), 0);
  EXPECT_TRUE(Place(1)->IsEmpty());
  EXPECT_EQ(Record().plantLvs[0], 2);
  EXPECT_EQ(Record().plantLvs[1], 0);
  EXPECT_EQ(Record().level, 2);  // the top level rose with the merge
  // selBall is an index into ballList, so 1 means the level 2 ball, the same row that curSelBall
  // points at below.
  EXPECT_EQ(Record().selBall, 1);
  EXPECT_EQ(Record().mergedCountAcc, 1);
  EXPECT_EQ(Record().exp, exp + RowOf(2).mergeExp);
  EXPECT_DOUBLE_EQ(Record().profitPerSecond, RowOf(2).outPutGoldSecond);
  EXPECT_EQ(ballChanges, 1);
  Quarno::Board::ParkingManager::OnBallChange.Unsubscribe(subscription);
  EXPECT_EQ(Board()->curSelBall, &GameConfig::GetInstance()->ballList[1]);
  EXPECT_TRUE(Board()->psMerge->isPlaying());
  EXPECT_TRUE(Board()->audioMerge->isPlaying());
  EXPECT_EQ(Board()->guideId, 0);  // the guide moves on only after the first quick buy
  // One ball object left, on its place.
  EXPECT_EQ(Board()->poolPlane->Count(), 1);
}

TEST_F(BoardTest, DroppingOnADifferentBallSwapsAndOnAnEmptyPlaceMoves) {
  LoadBoard([](GameDataModel& m) { m.plantLvs = {1, 2}; m.level = 2; });
  DragPlace(0, 1);
  EXPECT_EQ(LevelOn(0), 2);
  EXPECT_EQ(LevelOn(1), 1);
  EXPECT_EQ(Record().plantLvs[0], 2);
  EXPECT_EQ(Record().plantLvs[1], 1);
  // Ball and place refer to each other, so a swap has to update both directions. The level checks
  // above cover only the place's side.
  EXPECT_EQ(BallOn(0)->parkingPlace.Get(), Place(0));
  EXPECT_EQ(BallOn(1)->parkingPlace.Get(), Place(1));

  DragPlace(1, 3);
  EXPECT_EQ(LevelOn(1), 0);
  EXPECT_EQ(LevelOn(3), 1);
  EXPECT_EQ(Record().plantLvs[1], 0);
  EXPECT_EQ(Record().plantLvs[3], 1);
  const engine::Vector3 at = BallOn(3)->gameObject()->transform()->localPosition();
  EXPECT_FLOAT_EQ(at.x, Place(3)->BoardPosition().x);
  EXPECT_FLOAT_EQ(at.y, Place(3)->BoardPosition().y);

  // Dropped outside every place and the bin: back home.
  DragBoard(Place(3)->BoardPosition(), {0, 700, 0});
  EXPECT_EQ(LevelOn(3), 1);
  EXPECT_FLOAT_EQ(BallOn(3)->gameObject()->transform()->localPosition().y, Place(3)->BoardPosition().y);
}

TEST_F(BoardTest, TheBinSellsLowBallsAndRefusesTheTopTwoLevels) {
  // The top level is 3, so levels 3 and 2 are refused and only the level 1 ball can be sold.
  LoadBoard([](GameDataModel& m) { m.plantLvs = {1, 3, 2}; m.level = 3; });
  const engine::Vector3 bin = Quarno::Board::BoardPositionOf(Board()->nodeRecycle.Get());
  const double gold = Record().gold;
  DragBoard(Place(0)->BoardPosition(), bin);
  EXPECT_TRUE(Place(0)->IsEmpty());
  EXPECT_EQ(Record().plantLvs[0], 0);
  EXPECT_NEAR(Record().gold, gold + RowOf(1).sellGold, 1e-6);
  // The sold ball's income is gone, leaving the sum of the level 3 and level 2 rows.
  EXPECT_NEAR(Record().profitPerSecond, RowOf(3).outPutGoldSecond + RowOf(2).outPutGoldSecond, 1e-9);

  DragBoard(Place(2)->BoardPosition(), bin);  // level 2 = top level - 1
  EXPECT_EQ(LastToast(), Quarno::Board::REMOVEERROR);
  EXPECT_EQ(LevelOn(2), 2);
  EXPECT_EQ(Record().plantLvs[2], 2);
}

TEST_F(BoardTest, LevelFiftyBallsSwapInsteadOfMerging) {
  LoadBoard([](GameDataModel& m) { m.plantLvs = {50, 50}; m.level = 50; m.selBall = 49; });
  Quarno::Board::Plane* a = BallOn(0);
  DragPlace(0, 1);
  EXPECT_EQ(LevelOn(0), 50);
  EXPECT_EQ(LevelOn(1), 50);
  // Both balls are level 50, so the levels look the same whether or not anything moved. Only the
  // object's identity shows that they changed places.
  EXPECT_EQ(BallOn(1), a);
  EXPECT_EQ(Record().level, 50);
  EXPECT_EQ(Record().mergedCountAcc, 0);
  // The ad-ball offer and the big-ball reward stop at the last level.
  EXPECT_EQ(Board()->GetRecommendAdBallLevel(50), 50);
}

TEST_F(BoardTest, ASecondDropDuringAMergeWaitsAndTheRecordStaysTrue) {
  LoadBoard([](GameDataModel& m) { m.plantLvs = {1, 1, 1}; });
  // First drag, then at once a second one onto the merge's target while its 0.3 s run.
  const int f = engine::Time::frameCount() + 1;
  engine::ScriptedInput::Drag(f, ScreenOfPlace(1), ScreenOfPlace(0), 4);
  Step(7);
  // This is the precondition of the whole case: if the merge were already over, the second drop
  // would land on a plain level 2 ball and the wait would go untested.
  ASSERT_TRUE(Board()->IsMerging(Place(0)));
  engine::ScriptedInput::Drag(engine::Time::frameCount() + 1, ScreenOfPlace(2), ScreenOfPlace(0), 3);
  Step(40);
  EXPECT_EQ(LevelOn(0), 2);
  EXPECT_EQ(LevelOn(1), 0);
  // The third ball keeps its level and its place. Exactly one merge is counted, and the income is
  // that of one level 2 and one level 1 ball.
  EXPECT_EQ(LevelOn(2), 1);
  EXPECT_EQ(Record().plantLvs[0], 2);
  EXPECT_EQ(Record().plantLvs[2], 1);
  EXPECT_EQ(Record().mergedCountAcc, 1);
  EXPECT_NEAR(Record().profitPerSecond, RowOf(2).outPutGoldSecond + RowOf(1).outPutGoldSecond, 1e-9);
}

TEST_F(BoardTest, ABallDroppedOnABoxGoesHomeAndInputWaitsWhileAPopupCounts) {
  // A plantLvs value of 100 restores a small box, not a ball, so place 1 is occupied but has
  // nothing to merge or swap with.
  LoadBoard([](GameDataModel& m) { m.plantLvs = {1, 100}; });
  DragPlace(0, 1);
  EXPECT_EQ(LevelOn(0), 1);
  EXPECT_NE(Place(1)->giftBox.Get(), nullptr);

  // A popLayerNum above zero holds back both drags and taps. The same tap is repeated after it
  // returns to 0, which shows that the counter alone was blocking the box.
  Board()->popLayerNum = 1;
  DragPlace(0, 2);
  EXPECT_EQ(LevelOn(0), 1);
  EXPECT_TRUE(Place(2)->IsEmpty());
  TapBoard(Place(1)->BoardPosition());
  EXPECT_NE(Place(1)->giftBox.Get(), nullptr);  // the box waits too

  Board()->popLayerNum = 0;
  TapBoard(Place(1)->BoardPosition());
  EXPECT_EQ(Place(1)->giftBox.Get(), nullptr);
  // The level from the box is not fixed here, so the test asks only for some ball and for a record
  // that names the same level.
  EXPECT_GE(LevelOn(1), 1);
  EXPECT_EQ(Record().plantLvs[1], LevelOn(1));
}

}  // namespace
}  // namespace board_tests

namespace board_tests {
namespace {

TEST_F(BoardTest, DragsFollowThePointerOnATallScreen) {
  // The screen size is set before the board loads, so the scene is laid out for it from the start.
  engine::Input::SetScreen(1080, 2340, 420);
  LoadBoard([](Quarno::GameDataModel& m) { m.plantLvs = {1, 0, 0, 1}; });
  DragPlace(3, 0);
  EXPECT_EQ(LevelOn(0), 2);
  EXPECT_TRUE(Place(3)->IsEmpty());
  // The pointer's screen point and the ball's board position agree while it is held.
  Plane* ball = BallOn(0);
  const engine::Vector2 at = ScreenOf({100, -200, 0});
  // The ball is driven directly rather than by scripted input, so its position can be read between
  // press and release. Board point (100, -200) goes to screen pixels and back, and may be off by
  // half a unit.
  ball->Press();
  ball->DragTo(at);
  const engine::Vector3 p = ball->gameObject()->transform()->localPosition();
  EXPECT_NEAR(p.x, 100, 0.5);
  EXPECT_NEAR(p.y, -200, 0.5);
  ball->Release();
  EXPECT_EQ(LevelOn(0), 2);
}

}  // namespace
}  // namespace board_tests
