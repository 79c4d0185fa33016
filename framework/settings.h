// Settings: the one-per-scene holder of start-up settings (frame rate, preference wipe, multi-touch) and of a
// few application values. Asking for it before one exists, or creating a second, throws.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Quarno {

namespace Controllers {
class Controller;
}

class Settings : public engine::Behaviour {
 public:
  engine::Ref<Controllers::Controller> controller;
  bool disableStorage = false;
  bool disableMultitouch = false;
  float designResolutionWidth = 1080;
  float designResolutionHeight = 1920;
  std::string applicationIDApple;
  std::string applicationIDAndroid;

  // The live instance; throws std::runtime_error "Error: Settings instance does not created" without one.
  static Settings& GetInstance();
  static Controllers::Controller* GetController();
  static float GetDesignResolutionWidth();
  static float GetDesignResolutionHeight();
  // The app's page in the public store.
  static std::string GetStoreLink();
  // The app's package identifier.
  static std::string GetApplicationBundle();
  static std::string GetApplicationID();
  // True while a Settings is live.
  static bool HasInstance();

  void Bind(engine::FieldBinder& b) override;

 protected:
  // Throws std::runtime_error "Error: Settings instance already created" while another is live.
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Quarno
