// DailyTask: the board's task panel: the daily tasks (with the current run mission as one more row) and the
// achievements, on two tabs. The rows are built once from a template and do the claiming themselves.
#pragma once

#include <string>
#include <vector>

#include "ui/popups/board_paying_popup.h"

namespace Quarno {
class TaskItem;
}

namespace Quarno::Application::Widgets {
class DailyTaskElement;
}

namespace Quarno::Popups {

class DailyTask : public BoardPayingPopup {
 public:
  /* SCENE-SET */
  struct Tabs {
    engine::Ref<Entities::Button> section1, section2;  // the tab buttons
    void Bind(engine::FieldBinder& b);
  } buttons;
  struct Pages {
    engine::Ref<Node> section1, section2;  // the tab pages
    void Bind(engine::FieldBinder& b);
  } pages;
  engine::Ref<Node> sectionContent1, sectionContent2;  // row parents
  engine::Ref<Node> missionRedNode;                    // red dot on the achievement tab
  engine::Ref<Node> nodeTabBg1, nodeTabBg2;
  std::string spTabNor, spTabSel;                      // tab sprites
  engine::Ref<Application::Widgets::DailyTaskElement> taskReference;  // the row template
  double rowTop = 320, rowStep = 240, missionRowY = -160, achievementTop = 5340;

  /* STATE */
  std::vector<Application::Widgets::DailyTaskElement*> dailyTasks, missions;
  bool inited = false;

  void OnSection1();
  void OnSection2();
  void OnVideo() {}
  void OnUpdateData(bool);
  // After an achievement is claimed: the remaining rows move up, the spare ones go.
  void UpdateMissionList();

  bool CustomShow() override;
  bool CustomHide() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void OnContent();
  void Select(bool first);
  Application::Widgets::DailyTaskElement* NewRow(Node* parent, TaskItem* item, double y);
};

}  // namespace Quarno::Popups
