#include "framework/settings.h"

#include <stdexcept>

#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "framework/controller.h"
#include "framework/storage.h"

namespace Quarno {

ENGINE_REGISTER_COMPONENT(Quarno::Settings);

namespace {
Settings* live = nullptr;
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";
constexpr const char* kBundle = "com.quarno.slopemerge";
}  // namespace

Settings& Settings::GetInstance() {
  if (!live) throw std::runtime_error("Error: Settings instance does not created");
  return *live;
}

bool Settings::HasInstance() { return live != nullptr; }
Controllers::Controller* Settings::GetController() { return GetInstance().controller.Get(); }
float Settings::GetDesignResolutionWidth() { return GetInstance().designResolutionWidth; }
float Settings::GetDesignResolutionHeight() { return GetInstance().designResolutionHeight; }
std::string Settings::GetStoreLink() { return kStorePage + GetApplicationBundle(); }
std::string Settings::GetApplicationBundle() { return kBundle; }
std::string Settings::GetApplicationID() { return GetInstance().applicationIDAndroid; }

void Settings::Bind(engine::FieldBinder& b) {
  b.Field("controller", controller);
  b.Field("disableStorage", disableStorage);
  b.Field("disableMultitouch", disableMultitouch);
  b.Field("designResolutionWidth", designResolutionWidth);
  b.Field("designResolutionHeight", designResolutionHeight);
  b.Field("applicationIDApple", applicationIDApple);
  b.Field("applicationIDAndroid", applicationIDAndroid);
}

void Settings::Awake() {
  if (live && live != this) throw std::runtime_error("Error: Settings instance already created");
  live = this;
  engine::Time::SetTargetFrameRate(60);
  if (disableStorage) Storage::Clear();
  if (disableMultitouch) engine::Input::SetMultiTouchEnabled(false);
}

void Settings::OnDestroy() {
  if (live == this) live = nullptr;
}

}  // namespace Quarno
