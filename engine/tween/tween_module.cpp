// Advances the default tween manager in the main loop, after Update.
#include "engine/app/module.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {
class TweenModule final : public EngineModule {
 public:
  const char* Name() const override { return "tween"; }
  void OnAfterUpdate(float deltaTime, float unscaledDeltaTime) override {
    TweenManager::Default().Update(deltaTime, unscaledDeltaTime);
  }
  void OnReset() override { TweenManager::Default().ResetAll(); }
};
TweenModule module;
const bool registered = (Modules::Register(&module), true);
}  // namespace
}  // namespace engine
