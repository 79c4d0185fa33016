// BuffButton: a buff bubble on the board. One tap grants its bonus once (diamonds, the speed or gold buff, or
// a minute of income), leaves a rising label and an effect behind, and the bubble is gone for this scene.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "framework/button.h"

namespace Quarno {
class Pool;
}

namespace Quarno::Application {
class MergedController;
}

namespace Quarno::Application::Widgets {

enum class BuffType { AddDiamond = 0, BoosterBuff = 1, GoldBuff = 2, AddGold = 3 };

class BuffButton : public Quarno::Entities::Button {
 public:
  static constexpr int diamonds = 5;
  static constexpr float speedSeconds = 20;
  static constexpr float goldSeconds = 10;
  static constexpr int incomeSeconds = 60;

  /* SCENE */
  engine::Ref<MergedController> controller;
  BuffType buffType = BuffType::AddDiamond;
  engine::Ref<Pool> poolAnim;  // BuffAnim effects
  engine::Ref<Pool> poolDesc;  // Quarno::Entities::Text labels
  float labelRise = 200;       // how far the label rises

  // Grants the bonus and returns the label's text.
  std::string Grant();

  void OnPointerClick() override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Widgets
