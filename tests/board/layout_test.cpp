// The place layouts for every open-place count, and what a record restores onto them.
#include "tests/board/board_fixture.h"

namespace board_tests {
namespace {

struct LayoutCase {
  int open;
  std::vector<float> xs;
};

// Rows of the twelve places in the scene: y 360, 100 or -160.
const float kRowY[12] = {360, 360, 100, 100, -160, -160, 360, 100, -160, 360, 100, -160};

TEST_F(BoardTest, EveryOpenPlaceCountHasItsLayout) {
  const std::vector<LayoutCase> cases = {
      {4, {-123, 128, -123, 128}},
      {5, {-123, 128, -123, 128, 0}},
      {6, {-123, 128, -123, 128, -123, 128}},
      {7, {-260, 0, -123, 128, -123, 128, 260}},
      {8, {-260, 0, -260, 0, -123, 128, 260, 260}},
      {9, {-260, 0, -260, 0, -260, 0, 260, 260, 260}},
      {10, {-123, 128, -260, 0, -260, 0, 400, 260, 260, -383}},
      {11, {-123, 128, -123, 128, -260, 0, 400, 400, 260, -383, -383}},
      {12, {-123, 128, -123, 128, -123, 128, 400, 400, 400, -383, -383, -383}},
  };
  LoadBoard();
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.open);
    Record().playerLevel = c.open - 3;  // player level + 3 places below level 10
    Board()->ApplyPlayerLevel();
    ASSERT_EQ(Board()->openPlaceCount, c.open);
    for (int i = 0; i < 12; ++i) {
      const engine::Vector3 p = Place(i)->BoardPosition();
      if (i < c.open) {
        EXPECT_FLOAT_EQ(p.x, c.xs[i]) << "place " << i;
        EXPECT_TRUE(Place(i)->states.create) << "place " << i;
      } else {
        EXPECT_FALSE(Place(i)->states.create) << "place " << i;
      }
      EXPECT_FLOAT_EQ(p.y, kRowY[i]) << "place " << i;
      const engine::Rect& r = Board()->placeRects[i];
      EXPECT_FLOAT_EQ(r.x, p.x - 130);
      EXPECT_FLOAT_EQ(r.y, p.y - 130);
      EXPECT_FLOAT_EQ(r.width, 260);
    }
  }
  // Places never close again.
  Record().playerLevel = 1;
  Board()->ApplyPlayerLevel();
  EXPECT_EQ(Board()->openPlaceCount, 12);
}

TEST_F(BoardTest, TheRecordRestoresBallsAndBoxesOnOpenPlacesOnly) {
  LoadBoard([](Quarno::GameDataModel& m) {
    m.playerLevel = 3;  // 6 places
    m.level = 8;
    m.plantLvs = {3, 101, 100, 0, 777, -4, 0, 0, 0, 12, 0, 0};
  });
  const auto& rows = Quarno::GameConfig::GetInstance()->ballList;
  EXPECT_EQ(Board()->openPlaceCount, 6);
  EXPECT_EQ(LevelOn(0), 3);
  ASSERT_NE(Place(1)->giftBox.Get(), nullptr);
  EXPECT_TRUE(Place(1)->giftBox->isSpc);  // the big box opens through its popup
  EXPECT_EQ(Place(1)->giftBox->level, rows[7].bonusBallLevel);
  ASSERT_NE(Place(2)->giftBox.Get(), nullptr);
  EXPECT_FALSE(Place(2)->giftBox->isSpc);
  ASSERT_NE(Place(4)->giftBox.Get(), nullptr);  // any other value above 50 is a small box
  EXPECT_FALSE(Place(4)->giftBox->big);
  EXPECT_TRUE(Place(5)->IsEmpty());
  // The ball on closed place 9 is neither shown nor counted.
  EXPECT_FALSE(Place(9)->plane);
  EXPECT_DOUBLE_EQ(Record().profitPerSecond, rows[2].outPutGoldSecond);
  EXPECT_EQ(Board()->GetNearestPlace(Place(9)->BoardPosition().x, Place(9)->BoardPosition().y), nullptr);
}

}  // namespace
}  // namespace board_tests
