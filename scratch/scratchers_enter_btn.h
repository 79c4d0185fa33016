// ScratchersEnterBtn: the run menu's button that opens the scratch card; it shows the cards left to pay
// today, a red tip and an idle animation while any are left. ScratchersDemo sets the card up in a scene
// without the run scene's controller.
#pragma once

#include "engine/core/object.h"
#include "framework/node.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Quarno::Scratch {

class ScratchersEnterBtn : public Node {
 public:
  /* FOUND AT CREATION */
  engine::Ref<engine::GameObject> hand, redTip;
  engine::Ref<engine::Text> txtNum;
  engine::Ref<Node> icon;  // what the idle animation moves (the child "Icon")
  bool animating = false;

  void OnClick();
  void UpdateData();
  void ShowBtnAnim();
  void Bind(engine::FieldBinder& b) override;

 protected:
  void OnStart() override;
  void Start() override;
};

// A plain component (not a Node): it never hides its own object.
class ScratchersDemo : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> uiRoot, transBtnEnter;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void Start() override;
};

}  // namespace Quarno::Scratch
