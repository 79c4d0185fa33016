// WheelBox: shows which board prize the wheel has just granted (the prize is applied before it opens).
#pragma once

#include "ui/popups/board_paying_popup.h"

namespace Quarno::Popups {

class WheelBox : public BoardPayingPopup {
 public:
  /* SCENE-SET */
  engine::Ref<Node> nodeBox, nodeGoldBuff, nodeSpeedBuff;

  /* STATE */
  int type = 0;  // 1 speed buff, 2 gold buff, any other: balls

  void Show(int kind);
  void OnGet() { OnClose(); }

  void Bind(engine::FieldBinder& b) override;

 protected:
  void Store(const Board::BoardPopupArgs& args, bool open) override { type = args.count; }
  void AfterOpening() override;
  void CleanUp() override;
};

}  // namespace Quarno::Popups
