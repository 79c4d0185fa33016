// DisplayMissions: the finish screen's current-mission panel (title, description, animated progress bar). After
// more than four attempts it offers to skip the mission for a rewarded video; a paid skip replaces the mission
// at once (so hiding the screen cannot lose it), then the panel slides out and back with the next mission.
#pragma once

#include "app/run/entity.h"
#include "engine/core/object.h"
#include "framework/button.h"
#include "framework/text.h"
#include "ui/screens/screen_recipe.h"
#include "ui/widgets/paying_button.h"

namespace Quarno::Application::Widgets {

class DisplayMissionsProgress : public Entities::Entity {
 public:
  engine::Ref<Quarno::Entities::Text> text;  // ^1 done, ^2 target
  engine::Ref<Node> background, foreground;  // the foreground's fill is the progress
  float delay = 0.5f, time = 1.0f;
  void OnCreate() override;
  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  engine::Tween counter_;
};

class DisplayMissions : public Entities::Entity {
 public:
  struct Buttons {
    engine::Ref<Quarno::Entities::Button> skip;
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Quarno::Entities::Text> title, description;
    void Bind(engine::FieldBinder& b);
  };
  struct Recipes {
    engine::Vector2 size{0, 550}, skipSize{1000, 650}, collapsedSize{1000, 550};
    float offerDelay = 1;
    int attemptsBeforeSkip = 4;  // the skip is offered above this many attempts
    float roomMove = 130;        // the finish buttons move up this far for the offer
    Screens::ScreenRecipe skipIn;         // the skip button pops in
    float skipLeaveDelay = 0.5f;
    Screens::ScreenRecipe panelOut, panelIn;  // the panel slides out and back with the next mission
    void Bind(engine::FieldBinder& b);
  };
  Buttons buttons;
  Texts texts;
  engine::Ref<DisplayMissionsProgress> progress;
  Recipes recipes;
  Payment video;  // "skipMission"

  void OnSkip();
  // The skip offer is open (the button shown, no result yet).
  bool offering() const { return offering_; }

  void OnCreate() override;
  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void MakeRoomForSkip(float dy);
  void ShowSkipButton();
  void OnVideoResult(bool earned);
  void CollapsePanel();
  void ShowNextMission();
  PayingButton pay_;
  bool offering_ = false;
};

}  // namespace Quarno::Application::Widgets
