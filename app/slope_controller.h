// SlopeController: the run scene's controller. It registers itself in the application controller when the
// scene starts, holds the scene's references (cameras, toasts, the ball, the steering, the generator, the
// environment, the piece pools, the screens and popups), requests MENU 0.1 s after the start, forwards the run
// states to the Environment, runs the per-frame loop of the run and its pause.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "framework/controller.h"
#include "framework/screen.h"

namespace engine {
class Camera;
class CanvasScaler;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Quarno {
class Counter;
namespace Services {
class AdsManager;
}
}  // namespace Quarno

namespace Quarno::Application {

namespace Entities {
class Character;
class Control;
class Generator;
class Elements;
}  // namespace Entities
class Environment;
class ConMissions;
class ConNotifications;

class SlopeController : public Controllers::Controller {
 public:
  struct Cameras {
    engine::Ref<Node> parent;  // the camera holder the steering moves sideways
    engine::Ref<Node> main;    // the camera node the run moves and tweens
    void Bind(engine::FieldBinder& b);
  };
  struct Parts {
    engine::Ref<ConMissions> mission;
    engine::Ref<ConNotifications> notifications;
    void Bind(engine::FieldBinder& b);
  };
  struct Screens {
    engine::Ref<Quarno::Screens::Screen> menu, game, ready, finish, revive, more;
    void Bind(engine::FieldBinder& b);
  };
  struct CurrencyPopups {
    engine::Ref<Quarno::Popups::Popup> mission, present, promotion, vipDaily;
    void Bind(engine::FieldBinder& b);
  };
  struct UnlockPopups {
    engine::Ref<Quarno::Popups::Popup> index, random, newBall;
    void Bind(engine::FieldBinder& b);
  };
  struct Popups {
    engine::Ref<Quarno::Popups::Popup> pause, gachaPop, rankPop, rankPrize, upInfoPop;
    CurrencyPopups currency;
    UnlockPopups unlock;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE REFERENCES */
  Cameras cameras;
  Parts controllers;
  engine::Ref<Entities::Character> character;
  engine::Ref<Entities::Control> control;
  engine::Ref<Entities::Generator> generator;
  engine::Ref<Environment> environment;
  engine::Ref<Entities::Elements> elements;
  Screens screens;
  Popups popups;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  engine::Ref<engine::Camera> cameraMain;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<Node> displayCurrency;           // the run scene's currency bar
  engine::Ref<engine::GameObject> diamondTarget;  // its diamond icon, where picked-up coins fly
  engine::Ref<engine::GameObject> tranScEnter;    // parent of the scratch-card entry button
  engine::Ref<engine::GameObject> tranSkinEnter;  // where a picked-up item card flies

  /* SCENE EVENTS (for layers above the run that the controller cannot call) */
  // 0.1 s after the scene started, before MENU is requested (the scratch-card entry sets itself up here).
  static inline engine::Event<SlopeController*> sceneReady;
  // The scratch-card entry button shown (MENU) or hidden (GAME).
  static inline engine::Event<bool> enterButton;
  // The rank notice is to be shown with this kind (the rank popup listens).
  static inline engine::Event<int> rankNotice;

  /* COPIED FROM THE APPLICATION CONTROLLER AT START */
  Services::AdsManager* adsManager = nullptr;
  Counter* counter = nullptr;

  /* STATE OPERATIONS (from the application controller's handlers) */
  void OnMenu();
  void OnGame();
  void OnLose();
  void OnWin();
  void OnFinish();
  void OnRevive();
  void OnReady();
  void OnMore();
  // Environment's pause and resume (through the base's Pause and Resume).
  void OnPause() override;
  void OnResume() override;

  // Every piece back to its pool.
  void Reset();
  void RecycleAll();
  engine::Camera* GetCamera() const override;
  void UpdateGame();
  void UpdateMenu();
  void AddRankReward(int type);
  void StartAutoPop();

  // Width / height above 0.6 matches the height (1), else the width (0).
  static float CanvasMatchFor(float width, float height);

  // The engine's pause notice: in GAME the run pauses (once).
  void OnApplicationPause(bool paused) override;

  void Bind(engine::FieldBinder& b) override;

 protected:
  void OnStart() override;
  void Update() override;

 private:
  void OnStartDelayed();
};

}  // namespace Quarno::Application
