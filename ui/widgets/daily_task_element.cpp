/*
 * Shows one task in a list row and pays its reward when the claim button is pressed. SetItem
 * stores a raw pointer that the row never deletes, and OnUpdateData redraws the widgets from it,
 * so a later change of the record shows only after OnUpdateData runs again. Claimable decides both
 * whether the button is shown and whether a press pays, which keeps the two in agreement.
 */
#include "ui/widgets/daily_task_element.h"

#include <string>

#include "app/controller.h"
#include "app/saves.h"
#include "data/localization.h"
#include "data/task_biz.h"
#include "data/task_item.h"
#include "data/text_format.h"
#include "engine/core/game_object.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/node_misc.h"
#include "framework/node_progress.h"
#include "framework/text.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DailyTaskElement);
ENGINE_REGISTER_METHOD(Quarno::Application::Widgets::DailyTaskElement, OnDiamond);

namespace Quarno::Application::Widgets {

void DailyTaskElement::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  b.Field("txtName", txtName);
  b.Field("txtDesc", txtDesc);
  b.Field("txtProgress", txtProgress);
  b.Field("btnGet", btnGet);
  b.Field("nodeCoin", nodeCoin);
  b.Field("nodeDiamond", nodeDiamond);
  b.Field("txtGold", txtGold);
  b.Field("txtGet", txtGet);
  b.Field("nodeUnopen", nodeUnopen);
  b.Field("progress", progress);
  b.Field("icon", icon);
  b.Field("owner", owner);
}

// State 0 qualifies only through its progress: 5 of 5 passes, 4 of 5 does not. State 2, which the
// row labels RECEIVED, is refused whatever the progress.
bool DailyTaskElement::Claimable(const TaskItem& t) { return t.state == 1 || (t.state == 0 && t.progress >= t.target); }

void DailyTaskElement::SetItem(TaskItem* item) {
  task = item;
  OnUpdateData();
}

void DailyTaskElement::OnUpdateData() {
  if (!task) return;
  Localization* texts = Localization::GetInstance();
  if (auto* t = txtDesc.Get()) t->SetText(task->taskDesc);
  if (auto* t = txtName.Get()) t->SetText(texts->Translate(task->taskName));
  if (auto* t = txtProgress.Get())
    t->SetText(TextFormat("{0}/{1}", {std::to_string(task->progress), std::to_string(task->target)}));
  // A target of zero gives an empty bar instead of a division by zero; 3 of 4 gives 0.75.
  if (Node* p = progress.Get())
    Node_Progress::SetProgress(p, task->target > 0 ? static_cast<double>(task->progress) / task->target : 0.0);
  const bool diamond = task->awardType == CurrencyType::DIAMOND;
  if (Node* n = nodeDiamond.Get()) diamond ? (void)n->Create(true) : n->Destroy(true);
  if (Node* n = nodeCoin.Get()) diamond ? n->Destroy(true) : (void)n->Create(true);
  if (auto* t = txtGold.Get()) t->SetText(std::to_string(task->awardNum));
  if (Node* n = icon.Get()) Node_Misc::SetSprite(n, "Tasks/" + task->icon);
  const bool claimable = Claimable(*task);
  // The claim button and nodeUnopen exclude each other: one is created exactly when the other is
  // destroyed.
  if (auto* b = btnGet.Get()) claimable ? (void)b->Create(true) : b->Destroy(true);
  if (Node* n = nodeUnopen.Get()) claimable ? n->Destroy(true) : (void)n->Create(true);
  if (auto* t = txtGet.Get()) t->SetText(texts->Translate(task->state == 2 ? "RECEIVED" : "RECEIVE"));
}

void DailyTaskElement::OnDiamond() {
  if (!task || !Claimable(*task)) return;
  Controller* app = Controller::Instance();
  TaskBiz* biz = app ? app->taskBiz.get() : nullptr;
  if (!biz) return;
  // A claimed achievement leaves its list: nothing of it is read after the claim.
  const bool achievement = task->taskType >= TaskItem::ACHIEVEMENT;
  const bool mission = task->taskId == TaskBiz::missionTaskId;
  biz->ClaimTask(*task);
  Saves::BoardSoon();
  if (achievement) {
    // Cleared before the rebuild runs, so a redraw or a press that reaches this row meanwhile
    // stops at its null check.
    task = nullptr;
    engine::HandlerCall rebuild;
    rebuild.target = owner.Get() ? owner->gameObject() : nullptr;
    rebuild.method = "UpdateMissionList";
    // When the rebuild call reports failure, the row removes itself, so the claimed achievement
    // does not stay on screen.
    if (!rebuild.Invoke()) Destroy(true);
    return;
  }
  if (mission) biz->NextMission();
  OnUpdateData();
}

}  // namespace Quarno::Application::Widgets
