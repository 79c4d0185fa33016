// DailyTaskElement: one row of the daily-task popup: a task or achievement (or the current run mission) with
// its progress, its reward and a claim button that pays once.
#pragma once

#include "board/merged_entity.h"
#include "engine/core/object.h"

namespace Quarno {
class TaskItem;
namespace Entities {
class Button;
class Text;
}  // namespace Entities
}  // namespace Quarno

namespace Quarno::Application::Widgets {

class DailyTaskElement : public Board::MergedEntity {
 public:
  /* SCENE */
  engine::Ref<Quarno::Entities::Text> txtName, txtDesc, txtProgress, txtGold, txtGet;
  engine::Ref<Quarno::Entities::Button> btnGet;
  engine::Ref<Node> nodeCoin, nodeDiamond, nodeUnopen, progress, icon;
  engine::Ref<Node> owner;  // the popup that lists the rows (rebuilt after an achievement is claimed)

  /* RUN-TIME */
  TaskItem* task = nullptr;

  void SetItem(TaskItem* item);
  TaskItem* GetItem() const { return task; }
  // The task can be claimed now: done, or its progress reached its target.
  static bool Claimable(const TaskItem& t);
  void OnUpdateData();
  // The claim button.
  void OnDiamond();

  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Widgets
