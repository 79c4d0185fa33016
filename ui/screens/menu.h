// Menu: the run's main menu over the idle track (title, start button, the board button with the selected
// board ball, the rank button, the bottom bar and the tutorial hint).
#pragma once

#include "engine/core/object.h"
#include "framework/button.h"
#include "ui/screens/slope_screen.h"

namespace engine {
class UIMesh;
class GameObject;
}  // namespace engine

namespace Quarno::Application::Screens {

class Menu : public SlopeScreen {
 public:
  struct Buttons {
    engine::Ref<Quarno::Entities::Button> btnNewBall, btnRank;
    engine::Ref<Quarno::Entities::Button> start;  // the start button (locked once tapped)
    void Bind(engine::FieldBinder& b);
  };
  struct Recipes {
    ScreenRecipe title, buttom, tutorial;  // entries
    ScreenRecipe titleOut, tutorialOut;    // exits
    LoopRecipe rankPulse;
    LoopRecipe ballSpin;
    void Bind(engine::FieldBinder& b);
  };
  Buttons buttons;
  engine::Ref<Node> title, buttom, tutorial, nodeBall;
  engine::Ref<engine::UIMesh> ballRenderer, ballMeshFilter, decMeshFilter, decRenderer;
  Recipes recipes;

  /* HANDLERS BOUND IN THE SCENE */
  // The start button: hides the menu, then the run starts. (The node lifecycle keeps the name OnStart.)
  void OnStartRun();
  void OnNewBall();
  void OnRank();
  void CheckTicket() {}

  bool CustomShow() override;
  bool CustomHide() override;
  void OnShow() override;
  void OnHide() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void StartRun();
  void OnShowFirstDone();
  void ShowBallPreview();
  bool leaving_ = false;  // a start or board tap is on its way: further taps are ignored
};

}  // namespace Quarno::Application::Screens
