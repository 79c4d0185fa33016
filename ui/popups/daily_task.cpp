/*
 * Fills the two tabs of the task panel and keeps their rows and red marks up to date. The first
 * opening builds the rows from a template; later openings reuse them and only refresh. Switching
 * tabs goes through Select, which ends in OnUpdateData, where the rows are updated and the red dot
 * and the parking manager's task notice are derived from their states. UpdateMissionList deals the
 * achievements out again over the existing rows when their list has changed.
 */
#include "ui/popups/daily_task.h"

#include <algorithm>

#include "board/parking_manager.h"
#include "data/app_context.h"
#include "data/game_config.h"
#include "data/task_biz.h"
#include "data/task_item.h"
#include "engine/core/instantiate.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/node_misc.h"
#include "framework/node_position.h"
#include "ui/widgets/daily_task_element.h"

namespace Quarno::Popups {

using Application::Widgets::DailyTaskElement;

void DailyTask::Tabs::Bind(engine::FieldBinder& b) {
  b.Field("section1", section1);
  b.Field("section2", section2);
}

void DailyTask::Pages::Bind(engine::FieldBinder& b) {
  b.Field("section1", section1);
  b.Field("section2", section2);
}

void DailyTask::Bind(engine::FieldBinder& b) {
  BoardPayingPopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("pages", pages);
  b.Field("sectionContent1", sectionContent1);
  b.Field("sectionContent2", sectionContent2);
  b.Field("missionRedNode", missionRedNode);
  b.Field("nodeTabBg1", nodeTabBg1);
  b.Field("nodeTabBg2", nodeTabBg2);
  b.Field("spTabNor", spTabNor);
  b.Field("spTabSel", spTabSel);
  b.Field("taskReference", taskReference);
  b.Field("rowTop", rowTop);
  b.Field("rowStep", rowStep);
  b.Field("missionRowY", missionRowY);
  b.Field("achievementTop", achievementTop);
}

// Copies the template under the parent and ties the copy to this panel and its item. Returns null
// when the template or the parent is missing, and the callers then leave the row out of their
// lists.
DailyTaskElement* DailyTask::NewRow(Node* parent, TaskItem* item, double y) {
  DailyTaskElement* model = taskReference.Get();
  if (!model || !parent) return nullptr;
  DailyTaskElement* row = engine::Instantiate(model, parent->gameObject()->transform());
  if (!row) return nullptr;
  row->owner = this;
  row->Create(true);
  row->SetItem(item);
  Node_Position::SetPosition(row, 0, y);
  return row;
}

void DailyTask::OnContent() {
  GameConfig* config = GameConfig::GetInstance();
  dailyTasks.clear();
  int i = 0;
  // The loop variable must stay a reference: the row is given the address of the item, and the
  // address of a loop copy would be dead after the iteration.
  for (TaskItem& task : config->dailyTaskList)
    if (auto* row = NewRow(sectionContent1.Get(), &task, rowTop - rowStep * i++)) dailyTasks.push_back(row);
  // The mission row follows the daily rows (at missionRowY, -160, for the usual two); a fixed place would
  // cover a third daily row.
  const double missionY = std::min(missionRowY, rowTop - rowStep * i);
  if (TaskBiz* tasks = AppContext::Get().Tasks())
    if (auto* row = NewRow(sectionContent1.Get(), &tasks->missionTask, missionY)) dailyTasks.push_back(row);
  missions.clear();
  i = 0;
  for (TaskItem& task : config->achievementList)
    if (auto* row = NewRow(sectionContent2.Get(), &task, achievementTop - rowStep * i++)) missions.push_back(row);
  // The template goes last, after both lists have been copied from it.
  if (Node* model = taskReference.Get()) model->Destroy(true);
}

bool DailyTask::CustomShow() {
  Create(true);
  if (Node* dim = background.Get()) dim->Create(true);
  // Rows are built on the first opening only; a second pass would put duplicates under the same
  // parents.
  if (!inited) {
    inited = true;
    OnContent();
  }
  OnUpdateData(false);
  OnShow();
  OnSection1();
  return true;
}

bool DailyTask::CustomHide() {
  OnHide();
  if (Node* dot = missionRedNode.Get()) dot->Destroy(true);
  Destroy(true);
  return true;
}

void DailyTask::Select(bool first) {
  // The button of the open tab is disabled, so only the other tab can be tapped.
  if (auto* b = buttons.section1.Get()) b->SetInteractions(!first);
  if (auto* b = buttons.section2.Get()) b->SetInteractions(first);
  if (Node* bg = nodeTabBg1.Get(); bg && !spTabSel.empty()) Node_Misc::SetSprite(bg, first ? spTabSel : spTabNor);
  if (Node* bg = nodeTabBg2.Get(); bg && !spTabSel.empty()) Node_Misc::SetSprite(bg, first ? spTabNor : spTabSel);
  // The comma expression gives both arms of the conditional a node pointer, as Create and Destroy
  // cannot be paired directly.
  if (Node* p = pages.section1.Get()) first ? p->Create(true) : (p->Destroy(true), p);
  if (Node* p = pages.section2.Get()) first ? (p->Destroy(true), p) : p->Create(true);
  OnUpdateData(true);
}

void DailyTask::OnSection1() { Select(true); }
void DailyTask::OnSection2() { Select(false); }

void DailyTask::OnUpdateData(bool) {
  // Runs before the rows are read, so that the mission row shows the current state of its task.
  if (TaskBiz* tasks = AppContext::Get().Tasks()) tasks->UpdateMissionTask();
  bool dailyRed = false, missionRed = false;
  for (DailyTaskElement* row : dailyTasks) {
    row->OnUpdateData();
    if (row->task && row->task->state == 1) dailyRed = true;
  }
  for (DailyTaskElement* row : missions) {
    // Spare rows taken away by UpdateMissionList stay in the vector; without this test their old
    // task could keep the red dot lit.
    if (!row->gameObject()->activeSelf()) continue;
    row->OnUpdateData();
    if (row->task && row->task->state == 1) missionRed = true;
  }
  if (Node* dot = missionRedNode.Get()) missionRed ? dot->Create(true) : (dot->Destroy(true), dot);
  // The red dot stands for achievements alone, while the notice on the board covers both tabs.
  if (Board::ParkingManager* p = Parking()) p->notifyTask = dailyRed || missionRed;
}

void DailyTask::UpdateMissionList() {
  auto& list = GameConfig::GetInstance()->achievementList;
  // Rows are reused and none are created here. With five rows and four achievements left, rows 0
  // to 3 are given items again, row 3 at 5340 - 3 * 240 = 4620, and row 4 is taken away.
  const size_t n = std::min(missions.size(), static_cast<size_t>(list.size()));
  for (size_t i = 0; i < missions.size(); ++i) {
    DailyTaskElement* row = missions[i];
    if (i < n) {
      row->SetItem(&list[i]);
      Node_Position::SetPosition(row, 0, achievementTop - rowStep * static_cast<double>(i));
    } else {
      row->Destroy(true);
    }
  }
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::DailyTask);
ENGINE_REGISTER_METHOD(Quarno::Popups::DailyTask, OnSection1);
ENGINE_REGISTER_METHOD(Quarno::Popups::DailyTask, OnSection2);
ENGINE_REGISTER_METHOD(Quarno::Popups::DailyTask, UpdateMissionList);

}  // namespace Quarno::Popups
