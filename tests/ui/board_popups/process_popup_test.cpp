// The waiting overlay: a request never shows it and is answered at once; a timed hide closes it late.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/ui/board_popups/board_popups_fixture.h"
#include "tools/gallery/gallery.h"
#include "ui/popups/process.h"

namespace {

using namespace board_popup_tests;
using Quarno::Popups::Process;
using Quarno::Popups::ProcessType;

// Show with PROMOTION, SERVICES or SHARE calls its callback with false before it returns, so the
// counts are checked without stepping a frame. The later Show with no arguments is what puts the
// overlay up.
TEST_F(BoardPopupsTest, TheWaitingOverlayAnswersAtOnceAndHidesAfterItsDelay) {
  LoadBoard();
  engine::GameObject* go = gallery::Find("Canvas/Popups/Process");
  ASSERT_NE(go, nullptr);
  auto* process = go->GetComponent<Process>();
  ASSERT_NE(process, nullptr);
  int answers = 0;
  // Starts true so that the false found after the loop must have been written by a callback.
  bool answer = true;
  for (ProcessType kind : {ProcessType::PROMOTION, ProcessType::SERVICES, ProcessType::SHARE}) {
    process->Show(kind, [&](bool ok) { ++answers; answer = ok; }, "waiting");
    EXPECT_FALSE(process->IsShown());
  }
  EXPECT_EQ(answers, 3);
  EXPECT_FALSE(answer);
  // These two kinds leave their callback uncalled: the count stays at the 3 from the loop.
  process->Show(ProcessType::INCENTIVIZED, [&](bool) { ++answers; }, "");
  process->Show(ProcessType::NONE, [&](bool) { ++answers; }, "");
  EXPECT_EQ(answers, 3);

  // The overlay does not count as a popup layer, so the board's number is the same while it is up.
  const int layers = Board()->popLayerNum;
  process->Show();
  Seconds(0.3);
  ASSERT_TRUE(process->IsShown());
  EXPECT_EQ(Board()->popLayerNum, layers);
  bool hidden = false;
  // The callback runs with the hide and not with the call: at about 1.2 s nothing has happened,
  // and by about 1.4 s both have.
  process->Hide(1, [&] { hidden = true; });
  Seconds(1.2);
  EXPECT_TRUE(process->IsShown());
  EXPECT_FALSE(hidden);
  Seconds(0.2);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(process->IsShown());
}

}  // namespace
