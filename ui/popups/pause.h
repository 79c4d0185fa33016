// Pause: shown while a run is paused. Resume continues the same run; restart and menu leave it behind a short
// fade of the run's foreground. Every way out resumes the run controller first.
#pragma once

#include "ui/popups/slope_popup.h"

namespace Quarno::Popups {

class Pause : public SlopePopup {
 public:
  struct Buttons {
    engine::Ref<Entities::Button> resume;
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Entities::Text> title;
    void Bind(engine::FieldBinder& b);
  };

  Buttons buttons;
  Texts texts;
  // The game screen's pause button; when unset, the one of the controller's game screen.
  engine::Ref<Node> pauseButton;

  // Resume: hides, then the controller resumes.
  void OnClose() override;
  void OnRestart();
  void OnMenu();
  void OnMore() {}

  // Under the game screen, its pause button shrinks away.
  bool CustomShow() override;
  // The pause button comes back.
  bool CustomHide() override;
  // Music fades out while shown and back in when hidden.
  void OnShow() override;
  void OnHide() override;

  // The steps at full cover of the foreground fade.
  void RestartRun();
  void BackToMenu();

  void Bind(engine::FieldBinder& b) override;

 private:
  Node* PauseButton() const;
  Node* GameScreen() const;
  void ForegroundFade(void (Pause::*step)());
  void FadeMusic(double from, double to);
};

}  // namespace Quarno::Popups
