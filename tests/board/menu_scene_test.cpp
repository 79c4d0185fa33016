#include "tests/board/board_fixture.h"

namespace board_tests {
namespace {

TEST_F(BoardTest, MenuSceneStartsTheBoardAndRequestsMerged) {
  ProblemLog log;
  LoadBoard();
  EXPECT_EQ(Quarno::Application::Controller::Get().state, Quarno::Application::AppState::MERGED);
  EXPECT_EQ(Board()->openPlaceCount, 4);
  EXPECT_EQ(LevelOn(0), 1);
  for (const std::string& line : log.lines) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace board_tests
