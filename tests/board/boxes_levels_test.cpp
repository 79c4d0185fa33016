// Boxes, owed balls, the flying-buff countdown, player levels, the check-in and the guide.
#include "data/box_item.h"
#include "framework/storage.h"
#include "framework/times.h"
#include "tests/board/board_fixture.h"

namespace board_tests {
namespace {

using Quarno::GameDataModel;

TEST_F(BoardTest, ASpecialBoxWaitsForItsPopupWithoutLeavingItsPlaceOrItsPool) {
  LoadBoard([](GameDataModel& m) { m.plantLvs = {1, 101}; });
  Quarno::Board::GiftBox* box = Place(1)->giftBox.Get();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isSpc);
  const int live = Board()->poolBigBox->Count();
  TapBoard(Place(1)->BoardPosition());
  // The popup (none in this scene yet) decides; the box stays the place's and stays out of the pool.
  EXPECT_EQ(Place(1)->giftBox.Get(), box);
  EXPECT_FALSE(Place(1)->IsEmpty());
  EXPECT_EQ(Board()->poolBigBox->Count(), live);
  EXPECT_FALSE(box->nodeBall->states.create);  // hidden
  EXPECT_EQ(Board()->GetEmptyPlace(), Place(2));
  // A new box never gets the same object while this one waits.
  Quarno::Board::GiftBox* other = Board()->SpawnABox(true, Place(2), 3);
  EXPECT_NE(other, box);
  Place(1)->OnShow();
  EXPECT_TRUE(box->nodeBall->states.create);  // shows again with the place
}

TEST_F(BoardTest, TheVideoClaimOfASpecialBoxOwesTheBallsThatFoundNoPlaceAcrossARestart) {
  LoadBoard([](GameDataModel& m) {
    m.plantLvs = {1, 101, 2, 0};
    m.level = 3;
  });
  Quarno::Board::GiftBox* box = Place(1)->giftBox.Get();
  // A restored box has the top row's bonus level (0 here), which falls back to the box row's first level.
  EXPECT_EQ(box->level, 0);
  const int level = std::min(45, Board()->curBox->level1 + 1);
  Board()->OpenSpcBox(Place(1), 5);
  EXPECT_EQ(LevelOn(1), level);
  EXPECT_EQ(LevelOn(3), level);  // the one empty place
  EXPECT_EQ(Board()->pendingBoxes, 3);
  EXPECT_EQ(Quarno::Storage::GetInt(ParkingManager::pendingBoxesKey), 3);
  // Reopening the board (as after a restart) keeps them owed.
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Menu"), "");
  Step(3);
  EXPECT_EQ(Board()->pendingBoxes, 3);
  // They drop as boxes once places are free.
  Quarno::Board::Plane* sold = BallOn(0);
  Board()->Recycle(Place(0));
  sold->Destroy(true);
  Step(2);
  EXPECT_EQ(Board()->pendingBoxes, 2);
  EXPECT_NE(Place(0)->giftBox.Get(), nullptr);
  EXPECT_EQ(Quarno::Storage::GetInt(ParkingManager::pendingBoxesKey), 2);
  // Boxes from records and tables never open above level 45.
  Place(0)->giftBox->level = 50;
  Board()->OpenGiftBox(Place(0));
  EXPECT_EQ(LevelOn(0), 45);
}

TEST_F(BoardTest, TheFlyingBuffCountdownWaitsAtZeroUntilItsLevelAndThenFiresOnce) {
  LoadBoard([](GameDataModel& m) {
    m.playerLevel = 3;
    m.nextFlyBuffShowTime = 5;
  });
  for (int i = 0; i < 600; ++i) Board()->Step(0.1f);  // a minute below the unlock level
  EXPECT_FLOAT_EQ(Record().nextFlyBuffShowTime, 0);
  Record().playerLevel = 5;
  Board()->Step(0.1f);
  EXPECT_GE(Record().nextFlyBuffShowTime, 59.0f);
  const float next = Record().nextFlyBuffShowTime;
  Board()->Step(0.1f);
  EXPECT_FLOAT_EQ(Record().nextFlyBuffShowTime, next - 0.1f);
  // An older save that ran far below zero starts a fresh interval instead of firing frame after frame.
  Record().nextFlyBuffShowTime = -5000;
  Board()->Step(0.1f);
  EXPECT_GE(Record().nextFlyBuffShowTime, 60.0f);
}

TEST_F(BoardTest, ExperienceRaisesOneLevelAtATimeAndStopsAtFifty) {
  LoadBoard();
  const int need = Record().maxExp;
  EXPECT_TRUE(Board()->AddExp(need * 10));  // several levels' worth: one level
  EXPECT_EQ(Record().playerLevel, 2);
  EXPECT_EQ(Board()->openPlaceCount, 5);
  EXPECT_EQ(Record().exp, need * 10 - need);

  Record().playerLevel = 49;
  Board()->ApplyPlayerLevel();
  Record().exp = 0;
  const int last = Record().maxExp;
  EXPECT_TRUE(Board()->AddExp(last + 7));
  EXPECT_EQ(Record().playerLevel, 50);
  EXPECT_EQ(Record().exp, 7);
  EXPECT_FALSE(Board()->AddExp(1000000));
  EXPECT_EQ(Record().playerLevel, 50);
  EXPECT_EQ(Record().exp, Record().maxExp);
  EXPECT_EQ(Board()->openPlaceCount, 12);
}

TEST_F(BoardTest, TheCheckInStartsANewCycleAfterTheSeventhDay) {
  LoadBoard([](GameDataModel& m) {
    m.checkInDay = 7;
    m.nextCheckInTime = static_cast<int>(kNoon) - 10;
  });
  const auto& days = Quarno::GameConfig::GetInstance()->promotionList;
  EXPECT_EQ(Record().checkInDay, 0);
  EXPECT_TRUE(days[0].checkInOpen);
  EXPECT_FALSE(days[0].checkedIn);
  for (int d = 1; d < 7; ++d) EXPECT_FALSE(days[d].checkInOpen || days[d].checkedIn) << d;
  EXPECT_FALSE(Board()->HasTodyCheckIn());
  Board()->CheckIn();
  EXPECT_TRUE(Board()->HasTodyCheckIn());
  Board()->InitDaily();
  EXPECT_TRUE(days[0].checkedIn);
  EXPECT_EQ(Record().checkInDay, 1);
}

TEST_F(BoardTest, TheGuideMovesFromTheFirstBuyToTheFirstTopLevelMerge) {
  LoadBoard([](GameDataModel& m) { m.gold = 1e6; });
  Board()->BuyDefaultNewBall(1);
  EXPECT_EQ(Board()->guideId, 1);
  EXPECT_EQ(Quarno::Storage::GetInt("qn.guideId"), 0);  // step 1 is never stored
  Step(2);
  DragPlace(1, 0);
  EXPECT_EQ(Board()->guideId, 2);
  EXPECT_EQ(Quarno::Storage::GetInt("qn.guideId"), 2);
  engine::Application::Get().SetFrameSecondsOverride(0.1f);
  Step(60);
  EXPECT_EQ(Board()->guideId, 3);
  Board()->EndGuide();
  EXPECT_EQ(Quarno::Storage::GetInt("qn.guideId"), 5);
}

}  // namespace
}  // namespace board_tests
