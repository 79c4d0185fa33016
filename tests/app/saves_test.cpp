// Save-soon requests: coalesced per store, written at the end of a frame, spaced, and flushed on pause.
#include <gtest/gtest.h>

#include "app/controller.h"
#include "app/saves.h"
#include "data/counter.h"
#include "data/game_data_dao.h"
#include "engine/app/application.h"
#include "engine/storage/prefs.h"
#include "framework/storage.h"
#include "tests/app/app_fixture.h"

namespace {

using Quarno::Application::Saves;

class SavesTest : public app_tests::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    engine::Application::Get().SetFrameSecondsOverride(1.0f / 60.0f);
  }
  int DiskDiamonds() {
    Quarno::GameDataDao reread;
    reread.Load();
    return reread.dataModel.diamond;
  }
};

TEST_F(SavesTest, ManyRequestsInAFrameMakeOneWriteAtItsEnd) {
  Quarno::Application::Controller& app = App();
  Step(1);
  int before = Saves::BoardWrites();
  for (int i = 0; i < 5; ++i) app.dao->AddDiamond(1);  // each diamond change asks for a save
  EXPECT_TRUE(Saves::BoardPending());
  Step(1);
  EXPECT_EQ(Saves::BoardWrites(), before + 1);
  EXPECT_FALSE(Saves::BoardPending());
  EXPECT_EQ(DiskDiamonds(), app.dao->dataModel.diamond);
}

TEST_F(SavesTest, WritesOfOneStoreAreSpacedButNoneIsLost) {
  Quarno::Application::Controller& app = App();
  Step(1);
  app.dao->AddDiamond(1);
  Step(1);
  int writes = Saves::BoardWrites();
  app.dao->AddDiamond(1);  // again right away: waits for the interval
  Step(1);
  EXPECT_EQ(Saves::BoardWrites(), writes);
  EXPECT_TRUE(Saves::BoardPending());
  Step(static_cast<int>(Saves::kMinInterval * 60) + 1);
  EXPECT_EQ(Saves::BoardWrites(), writes + 1);
  EXPECT_EQ(DiskDiamonds(), app.dao->dataModel.diamond);
}

TEST_F(SavesTest, ARunCoinIsOnDiskWithinTheSecond) {
  // A coin picked up in the run credits a diamond to the board record; nothing else in the run saves it.
  Quarno::Application::Controller& app = App();
  Step(1);
  int start = app.dao->dataModel.diamond;
  app.counter->CollectCoin(1);
  Step(static_cast<int>(Saves::kMinInterval * 60) + 1);
  EXPECT_EQ(DiskDiamonds(), start + 1);
}

TEST_F(SavesTest, PreferencesAndPauseFlushAtOnce) {
  App();
  Step(1);
  int prefWrites = Saves::PrefsWrites();
  Quarno::Storage::SetInt("test.value", 7);
  Saves::PrefsSoon();
  Saves::PrefsSoon();
  Step(1);
  EXPECT_EQ(Saves::PrefsWrites(), prefWrites + 1);
  EXPECT_FALSE(engine::Prefs::HasUnsavedChanges());

  App().dao->AddDiamond(3);
  Quarno::Storage::SetInt("test.value", 8);
  Saves::PrefsSoon();
  engine::Application::Get().NotifyFocusLost();  // pause: both written before the next frame ends
  EXPECT_FALSE(Saves::BoardPending());
  EXPECT_FALSE(Saves::PrefsPending());
  EXPECT_EQ(DiskDiamonds(), App().dao->dataModel.diamond);
}

TEST_F(SavesTest, ClosingTheGameWritesWhatIsPending) {
  App();
  Step(1);
  App().dao->AddDiamond(1);
  Step(1);
  App().dao->AddDiamond(4);  // inside the interval: still pending when the game closes
  ASSERT_TRUE(Saves::BoardPending());
  engine::Application::Get().RequestClose();
  EXPECT_FALSE(Saves::BoardPending());
  EXPECT_EQ(DiskDiamonds(), App().dao->dataModel.diamond);
}

TEST_F(SavesTest, NoRecordNoWrite) {
  Saves::BoardSoon();  // before the controller exists
  EXPECT_FALSE(Saves::BoardPending());
  Step(1);
  EXPECT_EQ(Saves::BoardWrites(), 0);
}

}  // namespace
