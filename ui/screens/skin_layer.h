// SkinLayer: the skin carousel. Every ball level spins on a horizontal scroll view; the ball under the
// centre is enlarged and named with its control bonus, a drag moves the carousel by at most one ball, and the
// select button equips the centred ball (when discovered) as the run's ball.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "ui/screens/merged_screen.h"

namespace engine {
class ScrollRect;
}

namespace Quarno::Entities {
class Button;
class Text;
}  // namespace Quarno::Entities

namespace Quarno::Application::Widgets {
class DisplaySkin;
}

namespace Quarno::Application::Screens {

class SkinLayer : public MergedScreen {
 public:
  struct Buttons {
    engine::Ref<Quarno::Entities::Button> sel, close;
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Quarno::Entities::Text> sel, name, control;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE */
  Buttons buttons;
  Texts texts;
  engine::Ref<Node> background, foreground, section1, sectionContent1, rootNode, skinLight;
  engine::Color colorEnable{1, 1, 1, 1};
  engine::Color colorDisable{0.6f, 0.6f, 0.6f, 1};
  engine::Ref<Widgets::DisplaySkin> skinReference;
  engine::Ref<engine::ScrollRect> rect;
  float ballY = 350;  // the balls' height in the content

  /* RUN-TIME */
  std::vector<engine::Ref<Widgets::DisplaySkin>> elements;
  Widgets::DisplaySkin* centerSkin = nullptr;
  int centerIndex = 0;
  int selectedIndex = 0;
  int dragStartIndex = 0;
  float itemSpacing = 0;
  float snapX = 0;
  bool dragging = true;
  bool inited = false;

  void OnSel();
  void OnClose();
  void OnVal();
  void OnDragBegin();
  void OnDragEnd();
  void OnUpdateData();
  void OnContent();
  // The content's x, and setting it.
  float ContentX() const;
  void SetContentX(float x);
  // The ball index a content x centres (clamped to the balls).
  int IndexAt(float x) const;

  void OnCreate() override;
  bool CustomShow() override;
  bool CustomHide() override;
  void LateUpdate() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  int LastIndex() const;
  void UpdateSelectButton();
  engine::SubscriptionId valueSub_ = 0;
};

}  // namespace Quarno::Application::Screens
