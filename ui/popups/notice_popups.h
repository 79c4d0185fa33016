// The run's notice popups, staged with the drop-in recipe of their prefab: RankPop (the rank notice),
// UpdataInfoPop (the one-time notice for a player who already has run progress, paying the amount it shows).
// The rank prize notice differs from them only in its values: a plain SlopePopup in its prefab.
#pragma once

#include "ui/popups/slope_popup.h"

namespace Quarno::Popups {

// The notices' one button, bound to OnClose.
struct NoticeButtons {
  engine::Ref<Entities::Button> btnOk;
  void Bind(engine::FieldBinder& b);
};

class RankPop : public SlopePopup {
 public:
  struct Texts {
    engine::Ref<Entities::Text> txtOk, desc, rankComeOn, rank, score;
    void Bind(engine::FieldBinder& b);
  };

  NoticeButtons buttons;
  Texts texts;
  int type = 0;

  // Always the description view, whatever is passed.
  void Show(int kind);
  void Bind(engine::FieldBinder& b) override;

 protected:
  void AfterOpening() override;
};

class UpdataInfoPop : public SlopePopup {
 public:
  struct Texts {
    engine::Ref<Entities::Text> txtNum;
    void Bind(engine::FieldBinder& b);
  };

  NoticeButtons buttons;
  Texts texts;
  engine::Ref<Application::Widgets::DisplayCurrency> displayCurrency;  // refreshed when the gift is taken

  // Pays the shown amount in diamonds once (the stored flag then keeps the notice away), then closes.
  void OnClose() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void AfterOpening() override;
};

}  // namespace Quarno::Popups
