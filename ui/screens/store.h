// Store: the board's shop. Tab 1 lists every ball level (buy for gold, diamonds or a video, or a locked
// preview); tab 2 the booster cards bought with diamonds. Closing goes back to the previous state and every
// third visit asks for an interstitial.
#pragma once

#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "ui/screens/merged_screen.h"

namespace Quarno::Entities {
class Button;
class Text;
}  // namespace Quarno::Entities

namespace Quarno::Application::Widgets {
class DisplayStoreBall;
class DisplayStoreBooster;
}  // namespace Quarno::Application::Widgets

namespace Quarno::Application::Screens {

class Store : public MergedScreen {
 public:
  static constexpr int visitsPerInterstitial = 3;

  struct Buttons {
    engine::Ref<Quarno::Entities::Button> section1, section2, close;
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Quarno::Entities::Text> tab1, tab2;
    void Bind(engine::FieldBinder& b);
  };
  // Where the rows of a tab go in its scroll content.
  struct RowLayout {
    float firstY = 0;
    float spacing = 240;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE */
  Buttons buttons;
  Texts texts;
  engine::Ref<Node> background, foreground, section1, section2, sectionContent1, sectionContent2, rootNode;
  engine::Ref<Node> nodeTabBg1, nodeTabBg2;
  engine::AssetRef<engine::Sprite> spTabNor, spTabSel;
  engine::Ref<Widgets::DisplayStoreBall> ballReference;
  engine::Ref<Widgets::DisplayStoreBooster> boosterReference;
  RowLayout ballRows{5820, 240}, boosterRows{2340, 240};
  engine::Color tabTextSelected{1, 1, 1, 1};
  engine::Color tabTextNormal{0.286f, 0.914f, 0.33f, 1};

  /* RUN-TIME */
  std::vector<engine::Ref<Widgets::DisplayStoreBall>> elements;
  std::vector<engine::Ref<Widgets::DisplayStoreBooster>> boosters;
  bool inited = false;
  int showCount = 0;

  void OnSection1();
  void OnSection2();
  void OnClose();
  void OnVideo() {}
  void OnUpdateData(bool);
  void UpdateBoosterLst();
  void OnContent();

  void OnCreate() override;
  bool CustomShow() override;
  bool CustomHide() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void SelectTab(bool first);
};

}  // namespace Quarno::Application::Screens
