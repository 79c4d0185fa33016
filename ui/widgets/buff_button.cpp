/*
 * Turns a tap on a bubble into a bonus and two short effects. OnPointerClick calls Grant for the
 * payment and the label text, takes the bubble off the board's list and destroys it. It then draws
 * a label and an effect from their pools, each of which destroys its own node when its time is up.
 */
#include "ui/widgets/buff_button.h"

#include <algorithm>

#include "app/merged_controller.h"
#include "app/saves.h"
#include "board/parking_manager.h"
#include "data/game_data_dao.h"
#include "data/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "framework/money_format.h"
#include "framework/node_color.h"
#include "framework/node_misc.h"
#include "framework/node_position.h"
#include "framework/pool.h"
#include "framework/text.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::BuffButton);

namespace Quarno::Application::Widgets {

void BuffButton::Bind(engine::FieldBinder& b) {
  Button::Bind(b);
  b.Field("controller", controller);
  // The names stand in the order of the BuffType values 0 to 3, so both lists must change
  // together.
  b.Enum("buffType", buffType, {"AddDiamond", "BoosterBuff", "GoldBuff", "AddGold"});
  b.Field("poolAnim", poolAnim);
  b.Field("poolDesc", poolDesc);
  b.Field("labelRise", labelRise);
}

// Pays on every call; the once-only check is in OnPointerClick. Without a board nothing is granted
// and the text is empty.
std::string BuffButton::Grant() {
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  if (!board) return {};
  Localization* texts = Localization::GetInstance();
  switch (buffType) {
    case BuffType::AddDiamond:
      board->AddDiamond(diamonds);
      Saves::BoardSoon();
      return "+ " + std::to_string(diamonds);
    case BuffType::BoosterBuff:
      board->UseSpeedBuff(speedSeconds);
      // The duration is part of the translation key, so a change to speedSeconds needs a new text
      // as well; the same goes for goldSeconds below.
      return texts->Translate("Speed booster 20s");
    case BuffType::GoldBuff:
      board->UseDoubleBuff(goldSeconds);
      Saves::BoardSoon();
      return texts->Translate("Profit booster 10s");
    case BuffType::AddGold: {
      // An income of 50 per second gives 50 * 60 = 3000 gold.
      const double gold = board->ProfitPerSecond() * incomeSeconds;
      board->AddGold(gold);
      Saves::BoardSoon();
      return "+ " + MoneyFormat::Default(gold);
    }
  }
  return {};
}

void BuffButton::OnPointerClick() {
  Button::OnPointerClick();
  if (!states.create) return;  // each bubble pays once
  const std::string label = Grant();
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) {
    auto& list = board->buffBtnLst;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const engine::Ref<Node>& n) { return n.Get() == this; }),
               list.end());
  }
  // Parent and position are read before Destroy, because the label and the effect take the
  // bubble's place afterwards.
  Node* parent = Node_Misc::GetParent(this);
  const engine::Vector3 at = Node_Position::GetPosition(this);
  Destroy(true);

  if (Pool* pool = poolDesc.Get()) {
    if (Node* node = pool->Create()) {
      if (auto* text = dynamic_cast<Quarno::Entities::Text*>(node)) text->SetText(label);
      if (parent) Node_Misc::SetParent(node, parent);
      Node_Position::SetPosition(node, at);
      Node_Color::SetFade(node, 0);
      // The finish step holds a checked reference to the label, not to the bubble, which is
      // already destroyed.
      engine::Ref<Node> ref(node);
      node->Sequence({Tweener_Move::MoveBy(node, 2, 0, labelRise, 0), Tweener_Misc::Finish(node, [ref] {
                        if (Node* n = ref.Get()) n->Destroy(true);
                      })});
      // Runs beside the rise and lasts as long: 0.5 in, 1 held and 0.5 out make 2 seconds, so the
      // label has faded when it is destroyed.
      node->Sequence({Tweener_Color::Fade(node, 0.5, 1), Tweener_Delay::Delay(node, 1),
                      Tweener_Color::Fade(node, 0.5, 0)});
    }
  }
  // The effect does not depend on the label: either pool may be unset.
  if (Pool* pool = poolAnim.Get()) {
    if (Node* node = pool->Create()) {
      if (parent) Node_Misc::SetParent(node, parent);
      Node_Position::SetPosition(node, at);
      engine::Ref<Node> ref(node);
      node->Sequence({Tweener_Delay::Delay(node, 1), Tweener_Misc::Finish(node, [ref] {
                        if (Node* n = ref.Get()) n->Destroy(true);
                      })});
    }
  }
}

}  // namespace Quarno::Application::Widgets
