// The diamond reward popups: CurrencyPresent (the run menu's timed present, doubled by a video),
// CurrencyPromotion (any reward of a given number of diamonds, with a continuation) and CurrencyVip (a
// display-only variant). They share the reward staging and differ in their values (the prefab's) and their
// entry points. A reward asked for while one is on show waits for it to close instead of being lost.
#pragma once

#include <deque>
#include <functional>

#include "ui/popups/merged_popup.h"
#include "ui/popups/reward_stage.h"
#include "ui/widgets/paying_button.h"

namespace Quarno::Popups {

class CurrencyReward : public MergedPopup {
 public:
  /* SCENE-SET */
  RewardStage stage;
  engine::Ref<Entities::Text> text;  // the amount, in its "^1" placeholder
  engine::Ref<Application::Widgets::DisplayCurrency> displayCurrency;  // its diamond pool feeds the burst
  int fixedAmount = -1;     // the amount shown and paid whatever is asked (-1: the asked amount)
  bool credit = true;       // the burst credits the amount
  bool burstIcons = true;   // the icon burst runs
  double autoHide = 2;      // seconds until it closes by itself (0: stays until closed)

  /* STATE */
  int value = 0;  // the amount of the reward on show

  // The burst and the credit, 0.5 s into the opening.
  void OnShowFinished();
  // Whether the burst has credited the reward on show.
  bool Credited() const { return credited_; }

  bool CustomShow() override;
  bool CustomHide() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  // Shows `amount` with `action` as the show action, or queues it while a reward is on show.
  void Request(int amount, Action action);
  // Per-popup steps of the opening and the closing.
  virtual void OpenExtras() {}
  // Whether the popup closes by itself after `autoHide` seconds.
  virtual bool AutoHides() const { return true; }
  virtual void CloseExtras() {}
  void CleanUp() override;
  void OnHideFinished() override;
  // Diamonds into the board record, announced and written at once.
  virtual void Credit(int amount);

 private:
  struct Pending {
    int amount;
    Action action;
  };
  std::deque<Pending> pending_;
  bool credited_ = false;
};

// How the present popup was opened.
enum class PresentKind { NONE = 0, FIRST = 1, SECOND = 2 };

class CurrencyPresent : public CurrencyReward {
 public:
  struct Buttons {
    engine::Ref<Entities::Button> action;  // the video button
    engine::Ref<Entities::Button> close;
    void Bind(engine::FieldBinder& b);
  };

  Buttons buttons;
  Application::Widgets::Payment video;  // the second present's video ("finishPresent", reported "doubleGift")
  PresentKind type = PresentKind::NONE;

  void Show(PresentKind kind);
  // The video button: asks for the video once; a paid video replaces this present with the second one.
  void OnAction();
  void OnVideoResult(bool earned);
  void OnClose() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void OpenExtras() override;
  void CloseExtras() override;
  bool AutoHides() const override;
  void CleanUp() override;

 private:
  Application::Widgets::PayingButton pay_;
  bool doubled_ = false;  // this FIRST present's video has paid
};

class CurrencyPromotion : public CurrencyReward {
 public:
  // Shows `amount` diamonds; `action` runs as soon as the popup has been created.
  void Show(int amount, Action action = nullptr);
};

class CurrencyVip : public CurrencyReward {
 public:
  engine::Ref<Node> txtTitle;  // drops in from above and leaves upwards

  // Shows the fixed VIP amount, whatever is passed.
  void Show(int amount);
  void Bind(engine::FieldBinder& b) override;

 protected:
  void OpenExtras() override;
  void CloseExtras() override;
};

}  // namespace Quarno::Popups
