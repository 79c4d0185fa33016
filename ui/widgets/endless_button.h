// EndlessButton: the board screen's entry to the endless run. Each time it is shown it refills the board's
// tickets once per local day (to 3, bought tickets above that stay), and it reads the endless best or, below
// the unlock level, the level that opens it.
#pragma once

#include "engine/core/object.h"
#include "engine/core/types.h"
#include "framework/button.h"

namespace Quarno::Entities {
class Text;
}

namespace Quarno::Application {
class MergedController;
}

namespace Quarno::Application::Widgets {

class EndlessButton : public Quarno::Entities::Button {
 public:
  static constexpr int dailyTickets = 3;

  /* SCENE */
  engine::Ref<MergedController> controller;
  engine::Ref<Quarno::Entities::Text> txtLv, txtName, txtTicket;
  engine::Ref<Node> nodeLocked, nodeTicket;
  engine::Vector2 nameUnlocked{-71, 7};  // the name's place next to the ticket
  engine::Vector2 nameLocked{20, 7};

  // The ticket count text.
  void OnUpdateData();
  // The daily refill: true when it ran (the record is then saved).
  bool RefillTickets();

  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Widgets
