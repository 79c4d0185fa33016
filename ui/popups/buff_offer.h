// BuffOffer: a board popup that sells one of the board's timed buffs (the gold buff or the speed buff) and
// counts its time down. The first purchase is free, later ones cost diamonds or a video; purchases stack.
// Which buff, how many seconds a purchase adds and when the bar is full come from the prefab.
#pragma once

#include <string>

#include "ui/popups/board_paying_popup.h"

namespace Quarno::Popups {

class BuffOffer : public BoardPayingPopup {
 public:
  enum class Buff { GOLD, SPEED };

  /* SCENE-SET */
  struct Buttons {
    engine::Ref<Entities::Button> btnFree, btnDiamond, btnAd;
    void Bind(engine::FieldBinder& b);
  } buttons;
  struct Texts {
    engine::Ref<Node> txtTime;
    engine::Ref<Node> txtPrice;  // the diamond price, from `diamonds`
    void Bind(engine::FieldBinder& b);
  } texts;
  engine::Ref<Node> progress;  // its image fill shows the time left
  Buff buff = Buff::GOLD;
  double seconds = 60;         // added by one purchase
  double barFull = 540;        // time left that fills the bar
  bool hideHamster = false;    // an earned video sends the board screen's hamster away
  Payment diamonds{Payment::Kind::DIAMONDS, 50, "", ""};
  Payment video{Payment::Kind::VIDEO, 0, "", ""};

  void OnFree();
  void OnDiamond();
  void OnVideo();

  // The countdown text of `t` seconds left ("2:5:50", "1:0:06"; "00:00" once run out).
  static std::string TimeText(double t);
  double TimeLeft() const;

  void Update() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void AfterOpening() override;

 private:
  void Buy();
  void ShowButtons(bool free);
  void Countdown();
};

}  // namespace Quarno::Popups
