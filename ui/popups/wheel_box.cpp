/*
 * Shows one of three prize nodes chosen by a number. Show sends it through the board's arguments,
 * Store puts it in type, and AfterOpening reads it.
 */
#include "ui/popups/wheel_box.h"

#include "engine/core/registry.h"

namespace Quarno::Popups {

void WheelBox::Bind(engine::FieldBinder& b) {
  BoardPayingPopup::Bind(b);
  b.Field("nodeBox", nodeBox);
  b.Field("nodeGoldBuff", nodeGoldBuff);
  b.Field("nodeSpeedBuff", nodeSpeedBuff);
}

void WheelBox::Show(int kind) {
  Board::BoardPopupArgs a;
  a.count = kind;
  ShowFromBoard(a);
}

void WheelBox::AfterOpening() {
  Node* node = type == 2 ? nodeGoldBuff.Get() : type == 1 ? nodeSpeedBuff.Get() : nodeBox.Get();
  if (node) node->Create(true);
}

void WheelBox::CleanUp() {
  // All three go, whichever was shown, so the next prize does not appear beside an old one.
  for (Node* n : {nodeGoldBuff.Get(), nodeSpeedBuff.Get(), nodeBox.Get()})
    if (n) n->Destroy(true);
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::WheelBox);
ENGINE_REGISTER_METHOD(Quarno::Popups::WheelBox, OnGet);

}  // namespace Quarno::Popups
