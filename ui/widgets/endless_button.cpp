/*
 * Refills the daily tickets and dresses the endless button as open or locked. Creation runs the
 * refill first, then compares the run level with the unlock level. The open look ends with the
 * ticket text, which reads the same board record the refill may just have changed.
 */
#include "ui/widgets/endless_button.h"

#include <string>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "data/counter.h"
#include "data/game_data_dao.h"
#include "data/localization.h"
#include "data/text_format.h"
#include "engine/core/registry.h"
#include "framework/node_position.h"
#include "framework/text.h"
#include "framework/times.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::EndlessButton);

namespace Quarno::Application::Widgets {

void EndlessButton::Bind(engine::FieldBinder& b) {
  Button::Bind(b);
  b.Field("controller", controller);
  b.Field("txtLv", txtLv);
  b.Field("txtName", txtName);
  b.Field("nodeLocked", nodeLocked);
  b.Field("nodeTicket", nodeTicket);
  b.Field("txtTicket", txtTicket);
  b.Field("nameUnlocked", nameUnlocked);
  b.Field("nameLocked", nameLocked);
}

// The stored time is the gate: once the clock passes it, it moves to the day's first second plus
// 24 hours, so further calls that day return false.
bool EndlessButton::RefillTickets() {
  Controller* app = Controller::Instance();
  if (!app || !app->dao) return false;
  GameDataModel& record = app->dao->dataModel;
  if (Times::Now() <= record.nextTickCheckTime) return false;
  record.nextTickCheckTime = Times::DayFirstSecond() + Times::Hours(24);
  // A count of 1 becomes 3, while 5 stays 5.
  if (record.ticketCount <= dailyTickets - 1) record.ticketCount = dailyTickets;
  // A live board does the saving; without one the record is saved directly.
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) {
    board->Save();
  } else {
    app->dao->Save();
  }
  return true;
}

void EndlessButton::OnUpdateData() {
  Controller* app = Controller::Instance();
  // With no record the text falls back to "0/3".
  const int tickets = app && app->dao ? app->dao->dataModel.ticketCount : 0;
  if (auto* t = txtTicket.Get()) t->SetText(TextFormat("{0}/3", {std::to_string(tickets)}));
}

void EndlessButton::OnCreate() {
  Button::OnCreate();
  RefillTickets();
  Controller* app = Controller::Instance();
  const int runLevel = app && app->counter ? app->counter->values.level : 0;
  if (runLevel >= Counter::endlessUnlockLevel) {
    SetInteractions(true);
    if (Node* n = nodeLocked.Get()) n->Destroy(true);
    if (Node* n = nodeTicket.Get()) n->Create(true);
    OnUpdateData();
    if (auto* t = txtName.Get()) Node_Position::SetPosition(t, nameUnlocked);
    // A missing counter gives 0; a best of 250 reads "250m".
    const int best = app && app->counter ? app->counter->values.score.endlessBest : 0;
    if (auto* t = txtLv.Get()) t->SetText(std::to_string(best) + "m");
  } else {
    if (Node* n = nodeLocked.Get()) n->Create(true);
    if (Node* n = nodeTicket.Get()) n->Destroy(true);
    if (auto* t = txtName.Get()) Node_Position::SetPosition(t, nameLocked);
    if (auto* t = txtLv.Get())
      t->SetText(TextFormat(Localization::GetInstance()->Translate("Level {0} is on"),
                            {std::to_string(Counter::endlessUnlockLevel)}));
    SetInteractions(false);
  }
}

}  // namespace Quarno::Application::Widgets
