// The render module: advances particles (after Update) and trails (after LateUpdate) in every backend,
// returns the render settings to their defaults when a scene unloads, and resets render state for tests.
#include "engine/app/application.h"
#include "engine/app/module.h"
#include "engine/app/options.h"
#include "engine/app/time.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_world.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/ui_batch.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

class RenderModule final : public EngineModule {
 public:
  const char* Name() const override { return "render"; }
  int Order() const override { return 100; }

  void OnInit(const Options& options) override {
    screenshot_ = !options.screenshot.empty();
    atFrame_ = options.atFrame;
  }

  void OnAfterUpdate(float deltaTime, float) override {
    for (Renderer* r : RenderWorld::Get().renderers(RendererKind::PARTICLES))
      static_cast<ParticleSystem*>(r)->Step(deltaTime);
  }

  void OnRender() override {
    const double now = Time::timeAsDouble();
    for (Renderer* r : RenderWorld::Get().renderers(RendererKind::TRAIL)) static_cast<TrailRenderer*>(r)->Advance(now);
  }

  void OnEndOfFrame() override {
    // A screenshot needs a GPU; without one, say so and stop instead of running for ever.
    if (screenshot_ && !RenderDevices::Current() && Time::frameCount() >= atFrame_) {
      Log::Error("--screenshot needs a display with OpenGL 3.3 (without one, run under xvfb-run -a)");
      screenshot_ = false;
      Application::Get().SetExitCode(1);
      Application::Get().RequestClose();
    }
  }

  void OnReset() override {
    RenderSettings::Reset();
    UiBatch::Clear();
    ParticleSystem::ResetSeedSequence();
    RenderTexture::ClearTemporaryPool();
  }

 private:
  bool screenshot_ = false;
  int atFrame_ = 1;
};

RenderModule module;
const bool registered = [] {
  Modules::Register(&module);
  // Fog and ambient light belong to a scene: each load starts from the defaults, then the new scene's
  // RenderSettings component (if any) applies its own as it wakes.
  SceneManager::sceneUnloaded().Subscribe([](int) { RenderSettings::Reset(); });
  return true;
}();

}  // namespace
}  // namespace engine
