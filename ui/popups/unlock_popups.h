// The run's reveal popups. UnlockRandom: the reveal the finish screen's unlock buttons open for a ball or a
// plate (it unlocks nothing itself). UnlockNewBall: a reveal with a rewarded-video button that no flow opens.
#pragma once

#include "data/ball_item.h"
#include "ui/popups/slope_popup.h"
#include "ui/widgets/paying_button.h"

namespace Quarno::Popups {

// The kind of store item a reveal shows.
enum class UnlockItemType { NONE = 0, BALL = 1, PLATE = 2 };

// The reveal sound and the reveal staging of both unlock popups (the recipe row is the prefab's).
class UnlockPopup : public SlopePopup {
 public:
  engine::Ref<engine::AudioSource> sound;  // the reveal sound, played with the show

  void OnClose() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  // Stores `action` as the hide action, shows and plays the sound.
  void Open(Action action);
};

class UnlockRandom : public UnlockPopup {
 public:
  UnlockItemType type = UnlockItemType::NONE;
  int index = 0;

  // The run progress is saved first when `save` is set.
  void Show(UnlockItemType itemType, Action action, bool save);
  void Bind(engine::FieldBinder& b) override;

 protected:
  void CleanUp() override;
};

class UnlockNewBall : public UnlockPopup {
 public:
  struct Buttons {
    engine::Ref<Entities::Button> btnVideo, btnCoin;
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Entities::Text> txtPrice;  // the ball's gold price on the coin button
    void Bind(engine::FieldBinder& b);
  };

  Buttons buttons;
  Texts texts;
  Application::Widgets::Payment video;  // "unlockNewBall", reported "getNewBallLevel"
  BallItem ball;
  bool flag = false;

  void Show(const BallItem& item, Action action);
  void OnVideo();
  void OnVideoResult(bool earned);
  void OnCoin() {}
  void Bind(engine::FieldBinder& b) override;

 protected:
  void CleanUp() override;

 private:
  Application::Widgets::PayingButton pay_;
};

}  // namespace Quarno::Popups
