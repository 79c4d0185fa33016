// The cursor lock and the mouse's movement per frame, headless: the state, the backend's handler, and the
// movement reported while the locked cursor's position stays put.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Input;
using engine::Vector2;

class CursorLock : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    Input::SetCursorLockHandler(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(CursorLock, HeadlessItIsStateAndTheHandlerHearsOnlyChanges) {
  EXPECT_FALSE(Input::cursorLocked());
  Input::SetCursorLocked(true);  // no backend handler: state only
  EXPECT_TRUE(Input::cursorLocked());
  Input::SetCursorLocked(false);

  std::vector<bool> calls;
  Input::SetCursorLockHandler([&](bool locked) { calls.push_back(locked); });
  Input::SetCursorLocked(true);
  Input::SetCursorLocked(true);
  Input::SetCursorLocked(false);
  Input::SetCursorLocked(false);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));

  // A reset (a new test, a new run) gives a locked cursor back.
  Input::SetCursorLocked(true);
  Input::Reset();
  EXPECT_FALSE(Input::cursorLocked());
  EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(CursorLock, MouseDeltaSumsTheFramesMovementFromPositionsAndFromLockedMotion) {
  Input::BeginFrame();
  Input::FeedPointer(0, {100, 200}, false);
  Input::BeginFrame();
  EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));
  Input::FeedPointer(0, {110, 195}, true);
  Input::FeedPointer(0, {130, 190}, true);
  EXPECT_EQ(Input::mouseDelta(), Vector2(30, -10));
  Input::BeginFrame();
  EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0)) << "one frame's movement only";

  // Locked, the backend reports motion alone: the position stays where the cursor was locked.
  Input::SetCursorLocked(true);
  Input::FeedMouseMotion({-4, 6});
  Input::FeedMouseMotion({-1, 1});
  EXPECT_EQ(Input::mouseDelta(), Vector2(-5, 7));
  EXPECT_EQ(Input::mousePosition(), Vector2(130, 190));
  Input::SetCursorLocked(false);
}

}  // namespace
