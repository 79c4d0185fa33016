// SlopeScreen and MergedScreen: the bases of the full-screen views of the run scene and of the board scene.
// They add the scene controller; a run screen also carries its ScreenValues and the shared steps of the run
// screens (dim, hide delay, flash transition, fade to the board scene, music fade-in).
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "framework/screen.h"
#include "ui/screens/screen_recipe.h"

namespace engine {
class AudioSource;
}

namespace Quarno::Application {
class SlopeController;
class Environment;
class Controller;
}  // namespace Quarno::Application

namespace Quarno::Application::Screens {

class SlopeScreen : public Quarno::Screens::Screen {
 public:
  engine::Ref<SlopeController> controller;  // set with the scene
  ScreenValues screen;                      // this screen's common values, from its prefab

  // The run scene controller: the bound one, else the one registered in the application controller.
  SlopeController* Slope() const;
  Environment* Env() const;
  // The run's dim layer, the flash cover and the menu music (null when the scene lacks them).
  Node* Dim() const;
  Node* Foreground() const;
  engine::AudioSource* MenuMusic() const;
  // The application controller's previous state (NONE without one).
  static int PreviousState();

  /* SHARED STEPS */
  // Steps 1 and 2 of a show: the screen event, then the dim (with `dimEnd` when the dim ends).
  void ShowEventAndDim(std::function<void()> dimEnd = nullptr);
  // The end step of a hide: one sequence on the screen, hideDelay seconds, then OnHideFinished.
  void EndAfterHideDelay();
  // OnHide (the hide action and the screen's clean-up), then the screen node hidden.
  virtual void OnHideFinished();
  // The foreground fades in, `step` runs while the screen is covered, the foreground fades out and hides.
  // `step` runs even when the cover is missing or stopped.
  void FlashTransition(std::function<void()> step);
  // After PerloadScene("Menu"): the music stops and the dim layer fades in over the run.
  void FadeToMergedScene();
  // The menu music fades in from 0 to 1 over 1 s (rewound to its start first when `rewind`).
  void FadeInMenuMusic(bool rewind);
  // The failed-video shake on `button`, then `end`.
  static void FailedVideoShake(Node* button, std::function<void()> end = nullptr);

  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Screens
