// The daily-task row and the check-in day cell from their prefabs: a row claims once and reads its state, the
// mission row moves on to the next mission, and a day cell pays today's diamonds once (twice them doubled).
#include "tests/ui/board_screens/board_screens_fixture.h"

#include "data/game_config.h"
#include "data/promotion_item.h"
#include "data/task_biz.h"
#include "data/task_item.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/text.h"
#include "framework/text.h"
#include "ui/widgets/daily_task_element.h"
#include "ui/widgets/display_promotion_element.h"

namespace board_screens_tests {
namespace {

using Quarno::Application::Widgets::DailyTaskElement;
using Quarno::Application::Widgets::DisplayPromotionElement;
using Quarno::Application::Widgets::PromotionDayState;

// Builds single widgets from their prefabs inside the loaded board scene, so a test must call
// LoadBoard before Make.
class RowsTest : public BoardScreensTest {
 protected:
  template <class T>
  T* Make(const std::string& prefab) {
    engine::GameObject* popups = Object("Canvas/Popups");
    // The widget hangs under the popups when they exist, which puts it on the canvas where Tap can
    // reach it. Without them it gets no parent.
    engine::GameObject* go = engine::SceneFile::InstantiatePrefab(prefab, popups ? popups->transform() : nullptr);
    EXPECT_NE(go, nullptr) << prefab;
    // Two frames let the new object start up and be laid out before a test uses it.
    Step(2);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Reads the string from the engine's text component on the same object, which is what the player
  // sees.
  static std::string Shown(const engine::Ref<Quarno::Entities::Text>& t) {
    return t->gameObject()->GetComponent<engine::Text>()->text;
  }
};

TEST_F(RowsTest, ATaskRowClaimsOnceAndShowsItsState) {
  LoadBoard();
  auto* row = Make<DailyTaskElement>("prefabs/Widgets/Board/DailyTaskElement");
  ASSERT_NE(row, nullptr);
  // A reference into the shared config list: the row gets its address, so changes made here to
  // state and progress are seen by the row, and its claim is seen here.
  Quarno::TaskItem& task = Quarno::GameConfig::GetInstance()->dailyTaskList[0];
  task.state = 0;
  // One short of the target is the last value that must not be claimable.
  task.progress = task.target - 1;
  row->SetItem(&task);
  const std::string path = row->gameObject()->Path();
  EXPECT_FALSE(Active(path + "/Get")) << "short of its target";
  EXPECT_TRUE(Active(path + "/Unopen"));
  EXPECT_EQ(Shown(row->txtProgress), std::to_string(task.target - 1) + "/" + std::to_string(task.target));

  task.progress = task.target;
  // The row does not watch the task, so it is told to read it again after the progress changes.
  row->OnUpdateData();
  ASSERT_TRUE(Active(path + "/Get")) << "at its target in state 0 it is claimable";
  // A copy by value, since the claim changes the live record.
  const Quarno::GameDataModel before = Record();
  Tap(path + "/Get");
  EXPECT_EQ(task.state, 2);
  const bool diamond = task.awardType == Quarno::CurrencyType::DIAMOND;
  // The task's award type decides which balance is compared, so the test holds whichever currency
  // the first configured task pays.
  EXPECT_EQ(diamond ? Record().diamond - before.diamond : Record().gold - before.gold, task.awardNum);
  EXPECT_FALSE(Active(path + "/Get"));
  EXPECT_EQ(Shown(row->txtGet), "RECEIVED");
  const Quarno::GameDataModel once = Record();
  // The Get button is hidden by now and cannot be tapped, so the handler is called directly. In
  // state 2 it must leave both balances alone.
  row->OnDiamond();
  EXPECT_EQ(Record().diamond, once.diamond);
  EXPECT_EQ(Record().gold, once.gold);
}

TEST_F(RowsTest, TheMissionRowMovesOnToTheNextMission) {
  LoadBoard();
  auto* row = Make<DailyTaskElement>("prefabs/Widgets/Board/DailyTaskElement");
  Quarno::TaskBiz* biz = App().taskBiz.get();
  // State 1 is set by hand to make the mission claimable without playing it.
  biz->missionTask.state = 1;
  row->SetItem(&biz->missionTask);
  const std::string first = biz->missionTask.taskDesc;
  const int diamonds = Record().diamond;
  Tap(row->gameObject()->Path() + "/Get");
  EXPECT_GT(Record().diamond, diamonds);
  // A daily task stays at 2 once claimed, but the mission object is reused: it returns to 0 with
  // the next mission's description, which the row must show.
  EXPECT_EQ(biz->missionTask.state, 0) << "the next mission starts";
  EXPECT_EQ(Shown(row->txtDesc), biz->missionTask.taskDesc);
}

TEST_F(RowsTest, TodaysCellPaysItsDiamondsOnceAndTwiceThemDoubled) {
  LoadBoard([](Quarno::GameDataModel& r) { r.diamond = 0; });
  auto* cell = Make<DisplayPromotionElement>("prefabs/Widgets/Board/DisplayPromotionElement");
  ASSERT_NE(cell, nullptr);
  // The third argument is the diamonds: today's 20 become 40 when doubled. The 30 of the later day
  // must never be paid, as that cell cannot be pressed.
  Quarno::PromotionItem later(2, 0, 30), today(1, 0, 20);
  today.checkInOpen = true;
  cell->SetItem(&later);
  EXPECT_EQ(cell->GetState(), PromotionDayState::NORMAL);
  EXPECT_FALSE(cell->IsInteractable());
  cell->index = 1;
  cell->SetItem(&today);
  EXPECT_EQ(cell->GetState(), PromotionDayState::CURRENT);
  EXPECT_TRUE(Active(cell->gameObject()->Path() + "/Today"));
  // Doubling has to be set before the tap, because the claim pays at the rate in force at that
  // time.
  cell->SetDouble(true);
  Tap(cell->gameObject()->Path());
  // Leaves time for the claim to finish before the balance is read.
  Step(240);
  EXPECT_EQ(Record().diamond, 40);
  EXPECT_TRUE(today.checkedIn);
  EXPECT_EQ(cell->GetState(), PromotionDayState::COMPLETE);
  // Goes past the pointer and calls the handler itself, so the cell's own state must refuse the
  // second claim.
  cell->Click();
  Step(240);
  EXPECT_EQ(Record().diamond, 40) << "a claimed day pays nothing more";
}

// The check-in cells of the board's calendar and the cell prefab: a later day's amount is dark on its white
// card, today's white on its green card.
TEST_F(RowsTest, EveryDayCellsAmountReadsOnItsCard) {
  LoadBoard();
  std::vector<DisplayPromotionElement*> cells;
  // The calendar layer need not be open: its cells are collected with inactive ones included, and
  // seven are expected.
  if (engine::GameObject* layer = Object("Canvas/Popups/PromotionLayer"))
    layer->GetComponentsInChildren(cells, true);
  ASSERT_EQ(cells.size(), 7u);
  cells.push_back(Make<DisplayPromotionElement>("prefabs/Widgets/Board/DisplayPromotionElement"));
  // Weighs the channels by how bright they look, from 0 for black to 1 for white (0.2126 + 0.7152
  // + 0.0722). The limits 0.35 and 0.9 therefore stand for clearly dark and nearly white.
  auto luminance = [](const engine::Ref<Quarno::Entities::Text>& t) {
    const engine::Color c = t->gameObject()->GetComponent<engine::Text>()->color;
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  };
  Quarno::PromotionItem later(2, 0, 30), today(1, 0, 20);
  today.checkInOpen = true;
  for (DisplayPromotionElement* cell : cells) {
    ASSERT_NE(cell, nullptr);
    SCOPED_TRACE(cell->gameObject()->Path());
    // The same cell takes the later day first and today second, so its text colour must change
    // with the item and not stay as the prefab set it.
    cell->SetItem(&later);
    EXPECT_LT(luminance(cell->txtNum), 0.35f);
    cell->SetItem(&today);
    EXPECT_GT(luminance(cell->txtNum), 0.9f);
  }
}

}  // namespace
}  // namespace board_screens_tests

#include "app/saves.h"
#include "framework/storage.h"
#include "ui/widgets/social_button.h"

namespace board_screens_tests {
namespace {

TEST_F(RowsTest, FollowUsPaysFiftyDiamondsOnceAndWritesItsFlag) {
  LoadBoard([](Quarno::GameDataModel& r) { r.diamond = 0; });
  auto* social = Make<Quarno::Application::Widgets::SocialButton>("prefabs/Widgets/Board/SocialButton");
  ASSERT_NE(social, nullptr);
  Step(90);
  const std::string path = social->gameObject()->Path();
  ASSERT_TRUE(Active(path + "/Badge")) << "the reward badge shows until it is taken";
  // Counted before the tap, so that a higher number afterwards shows that the flag was written out
  // and not just held in memory.
  const int writes = Quarno::Application::Saves::PrefsWrites();
  Tap(path);
  Step(60);
  EXPECT_EQ(Record().diamond, 50);
  EXPECT_TRUE(Quarno::Storage::GetBool(social->index));
  EXPECT_GT(Quarno::Application::Saves::PrefsWrites(), writes) << "the flag reaches the store soon";
  EXPECT_FALSE(Active(path + "/Badge"));
  // Tearing the button down and creating it again makes it work out its badge afresh, and the
  // stored flag must keep the badge hidden.
  social->Destroy(true);
  social->Create(true);
  Step(90);
  EXPECT_FALSE(Active(path + "/Badge"));
  // The button can still be tapped after the reward, so the flag has to stop the second 50.
  Tap(path);
  Step(60);
  EXPECT_EQ(Record().diamond, 50) << "the reward is paid once";
}

}  // namespace
}  // namespace board_screens_tests
