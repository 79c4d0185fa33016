// MergedController: the board scene's controller. It registers in the application controller when the "Menu"
// scene starts, starts the board (ParkingManager::InitData) and requests MERGED 0.1 s later, holds the scene's
// references to the board screens and popups, and shows the screen of each board state.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "framework/controller.h"
#include "framework/screen.h"

namespace engine {
class Camera;
class CanvasScaler;
}  // namespace engine

namespace Quarno::Board {
class ParkingManager;
}

namespace Quarno::Application {

class ConNotifications;

// What the board asks of the currency bar (implemented by the currency bar, which lives above this layer).
class MergedCurrencyView {
 public:
  virtual ~MergedCurrencyView() = default;
  // The bar's board look.
  virtual void ShowMerge() = 0;
  // Coins burst from `source` at world position (x, y, z) into the gold counter; `done` runs once after.
  virtual void ShowAddGoldBuff(Node* source, float x, float y, float z, std::function<void()> done) {}
};

// The board scene's own state; set in the scene, read by the board (MERGED gates its floating texts, the
// flying buff, the box-landing sound and the offline popup on focus return).
enum class MergedState { NONE = 0, LOSE = 1, MENU = 2, READY = 3, GAME = 4, FINISH = 5, REVIVE = 6, STORE = 7,
                         SKIN = 8, WHEEL = 9, GAMEWIN = 10, MERGED = 11 };

class MergedController : public Controllers::Controller {
 public:
  using ScreenRef = engine::Ref<Quarno::Screens::Screen>;
  using PopupRef = engine::Ref<Quarno::Popups::Popup>;

  struct Cameras {
    engine::Ref<Node> parent, main, ui;
    void Bind(engine::FieldBinder& b);
  };
  struct Parts {
    engine::Ref<ConNotifications> notifications;  // the toast dispatcher
    void Bind(engine::FieldBinder& b);
  };
  struct Screens {
    ScreenRef store, skin, wheel, mergedLayer;
    void Bind(engine::FieldBinder& b);
  };
  struct CurrencyPopups {
    PopupRef present, promotion, unlockIndex;
    void Bind(engine::FieldBinder& b);
  };
  struct Popups {
    PopupRef settingUp, boosterLayer, goldBuffLayer, getGoldLayer, getGoldVideoLayer, getDiamondLayer, getBigBall,
        upgradeAllBall, promotionLayer, openBox, offline, newBallUpgrade, newBallLevel, buyGoldLayer,
        getNewBallLevel, buyTicket, upgradeLv, dailyTask, wheelBox;
    CurrencyPopups currency;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE */
  Cameras cameras;
  Parts controllers;
  Screens screens;
  Popups popups;
  engine::Ref<Node> displayCurrency;
  engine::Ref<engine::Camera> cameraMain;
  engine::Ref<Board::ParkingManager> parkingMgr;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  MergedState state = MergedState::MERGED;
  MergedState p = MergedState::NONE;

  /* STATE HANDLERS (from the application controller) */
  // The currency bar's board look, then the board screen.
  void OnMergedLayer();
  void OnStore();
  void OnSkin();
  void OnWheel();

  // The toast of that NotificationType through the scene's toast dispatcher.
  void ShowNotification(int type);
  int lastNotification = 0;  // the last toast asked for (0: none yet)

  // The controller of the running board scene, or null.
  static MergedController* Current();

  void OnStart() override;
  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void OnDestroy() override;
};

}  // namespace Quarno::Application
