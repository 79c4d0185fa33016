// The run's two mode selectors (the level run and the endless run, which opens at run level 5 and shows its
// tickets and best distance), and the best-score displays.
#pragma once

#include "app/run/entity.h"
#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "framework/button.h"
#include "framework/text.h"

namespace Quarno::Application {
class SlopeController;
}

namespace Quarno::Application::Widgets {

// The colours of the mode buttons and score displays.
struct ModeColors {
  static constexpr engine::Color gold{1.0f, 185.0f / 255.0f, 0.0f, 1.0f};
  static constexpr engine::Color grey{0.6f, 0.6f, 0.6f, 1.0f};
  static constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
};

class GameNormalButton : public Quarno::Entities::Button {
 public:
  engine::Ref<SlopeController> controller;
  engine::Ref<Node> leftArrow, rightArrow;
  engine::Ref<Quarno::Entities::Text> txtName, txtLv;
  engine::AssetRef<engine::Sprite> spSel, spUnSel;

  void OnDataUpdate();
  void ChangeState(bool selected);
  void OnCreate() override;
  // Objects the file marks as created get no creation step: they refresh when enabled.
  void OnEnable() override;
  void Bind(engine::FieldBinder& b) override;
};

class GameEndlessButton : public Quarno::Entities::Button {
 public:
  engine::Ref<SlopeController> controller;
  engine::Ref<Node> leftArrow, rightArrow, nodeTicket, nodeLock;
  engine::Ref<Quarno::Entities::Text> txtName, txtScore, txtTicket, txtLockLv, txtLockName;
  engine::AssetRef<engine::Sprite> spSel, spUnSel;

  void OnDataUpdate();
  void ChangeState(bool selected);
  void OnCreate() override;
  // Objects the file marks as created get no creation step: they refresh when enabled.
  void OnEnable() override;
  void Bind(engine::FieldBinder& b) override;
};

// The best score of the current mode; it pulses in gold and white when this game beat it.
class DisplayScore : public Entities::Entity {
 public:
  engine::Ref<Node> icon;
  engine::Ref<Quarno::Entities::Text> text;
  void OnCreate() override;
  void OnEnable() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void Show();
};

// Keeps its label at the best score of level runs.
class DisplayScoreShare : public Entities::Entity {
 public:
  engine::Ref<Node> icon;
  engine::Ref<Quarno::Entities::Text> text;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void Update() override;

 private:
  int shown_ = -1;
};

}  // namespace Quarno::Application::Widgets
