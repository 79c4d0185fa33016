// SocialButton: a follow-us button. Its scene-bound click opens the social page; the first click also pays 50
// diamonds once, remembered under the preference key `index`.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "framework/button.h"

namespace Quarno::Application {
class MergedController;
}

namespace Quarno::Application::Widgets {

class SocialButton : public Quarno::Entities::Button {
 public:
  static constexpr int reward = 50;

  /* SCENE */
  engine::Ref<MergedController> controller;
  engine::Ref<Node> background;  // the reward badge
  std::string index;             // preference key of the reward
  engine::Vector2 badgeStart{0, 35};
  float badgeMove = 100;

  // The reward was taken.
  bool Rewarded() const;

  void OnCreate() override;
  void OnPointerClick() override;
  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Widgets
