// Game: the in-run HUD (score, level label, level progress bar, pause button). Ready: the tutorial-hint
// screen, whose hint the steering hides at the first touch in READY.
#pragma once

#include "app/environment.h"
#include "engine/core/object.h"
#include "framework/button.h"
#include "framework/text.h"
#include "ui/screens/slope_screen.h"

namespace Quarno::Application::Screens {

class Game : public SlopeScreen, public GameScreenHooks {
 public:
  struct Buttons {
    engine::Ref<Quarno::Entities::Button> pause;
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Quarno::Entities::Text> score, time, lv;
    void Bind(engine::FieldBinder& b);
  };
  struct Recipes {
    ScreenRecipe score, lv, pause;  // entries
    ScreenRecipe pauseOut;          // at a win or a loss, then the button hides
    ScreenRecipe timeIn, timeOut;
    void Bind(engine::FieldBinder& b);
  };
  Buttons buttons;
  Texts texts;
  engine::Ref<Node> progress, progressBackground, progressForeground, progressElement;
  Recipes recipes;

  /* HANDLERS AND HOOKS */
  void OnPause();
  void OnWin() override;
  void OnLose() override;
  void OnTimeStart();
  void OnTimeFinish();
  // The bar's fill for a ball at `z`: whole percent of the level distance, at most 99.
  static float ProgressFor(float z, float distanceOffset, float levelDistance);

  bool CustomShow() override;
  void OnShow() override;
  void OnHide() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void Update() override;

 private:
  void LeaveWithPauseButton();
  int shownScore_ = -1;
};

class Ready : public SlopeScreen {
 public:
  engine::Ref<Node> tutorial;
  ScreenRecipe tutorialIn, tutorialOut;

  bool CustomShow() override;
  bool CustomHide() override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Screens
