#include "engine/app/application.h"

#include <algorithm>

#include "engine/app/module.h"
#include "engine/app/time.h"
#include "engine/assets/addressables.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace Modules {
namespace {
std::vector<EngineModule*>& List() {
  static std::vector<EngineModule*> list;
  return list;
}
}  // namespace
void Register(EngineModule* module) {
  auto& list = List();
  list.push_back(module);
  std::stable_sort(list.begin(), list.end(), [](EngineModule* a, EngineModule* b) { return a->Order() < b->Order(); });
}
const std::vector<EngineModule*>& All() { return List(); }
}  // namespace Modules

namespace Backends {
namespace {
Factory& DesktopFactory() {
  static Factory f;
  return f;
}
}  // namespace
void RegisterDesktop(Factory factory) { DesktopFactory() = std::move(factory); }
std::unique_ptr<Backend> CreateDesktop() { return DesktopFactory() ? DesktopFactory()() : nullptr; }
}  // namespace Backends

std::string HeadlessBackend::Init(const Options&) {
  Input::SetScreen(1080, 1920, 420.0f);
  return "";
}

void HeadlessBackend::PollEvents() { ScriptedInput::Apply(Time::frameCount()); }

Application& Application::Get() {
  static Application* app = new Application();
  return *app;
}

std::string Application::Init(const Options& options, const std::function<void()>& gameInit) {
  options_ = options;
  Log::SetQuiet(options.quiet);
  if (!options.assetsDir.empty()) Resources::SetRoots({options.assetsDir, SLOPEMERGE_GENERATED_ASSETS_DIR});
  if (!options.headless) {
    backend_ = Backends::CreateDesktop();
    if (!backend_) Log::Info("no desktop backend in this build; running headless");
  }
  if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
  if (std::string error = backend_->Init(options); !error.empty()) {
    // Without a display there is nothing to play on: say so rather than run on, unseen.
    if (options.headless || error.rfind(kNoDisplay, 0) == 0) return error;
    Log::Warning("desktop backend unavailable (" + error + "); running headless");
    backend_ = std::make_unique<HeadlessBackend>();
    backend_->Init(options);
  }
  for (EngineModule* m : Modules::All()) m->OnInit(options_);
  initialized_ = true;
  if (gameInit) gameInit();
  if (!options.scene.empty()) {
    if (std::string error = SceneManager::TryLoadSceneNow(options.scene); !error.empty()) return error;
  }
  return "";
}

void Application::Frame() {
  World& world = World::Get();
  float seconds = frameOverride_ > 0 ? frameOverride_ : backend_ ? backend_->NextFrameSeconds() : 1.0f / 60.0f;
  Time::BeginFrame(seconds);
  Input::BeginFrame();
  if (backend_) backend_->PollEvents();
  const auto& modules = Modules::All();
  for (EngineModule* m : modules) m->OnFrameStart();
  SceneManager::StepAsyncLoads();
  Addressables::Step();

  world.RunPendingStarts();

  // Fixed steps: one per frame at 60 fps; a slow frame catches up with at most a few.
  fixedAccumulator_ += Time::deltaTime();
  const float fixed = Time::fixedDeltaTime();
  int steps = 0;
  while (fixedAccumulator_ >= fixed * 0.999f && steps < 5) {
    fixedAccumulator_ -= fixed;
    ++steps;
    world.FixedUpdate();
    for (EngineModule* m : modules) m->OnFixedStep(fixed);
  }
  if (steps == 5) fixedAccumulator_ = 0.0f;

  world.Update();
  for (EngineModule* m : modules) m->OnAfterUpdate(Time::deltaTime(), Time::unscaledDeltaTime());
  world.LateUpdate();
  for (EngineModule* m : modules) m->OnRender();
  if (backend_) backend_->Present();

  world.EndOfFrame();
  SceneManager::ProcessEndOfFrame();
  world.EndOfFrame();
  for (EngineModule* m : modules) m->OnEndOfFrame();
}

void Application::Step(int count) {
  for (int i = 0; i < count && !quit_; ++i) Frame();
}

int Application::Run() {
  while (!quit_) {
    Frame();
    if (options_.frames >= 0 && Time::frameCount() >= options_.frames) break;
  }
  if (!quit_) {
    // Reaching the frame limit closes the app the same way the window does.
    RequestClose();
  }
  Shutdown();
  return exitCode_;
}

void Application::NotifyFocusLost() {
  World::Get().SendApplicationFocus(false);
  if (!paused_) {
    paused_ = true;
    World::Get().SendApplicationPause(true);
  }
}

void Application::NotifyFocusGained() {
  if (paused_) {
    paused_ = false;
    World::Get().SendApplicationPause(false);
  }
  World::Get().SendApplicationFocus(true);
}

void Application::RequestClose() {
  if (quit_) return;
  if (!paused_) {
    paused_ = true;
    World::Get().SendApplicationPause(true);
  }
  for (EngineModule* m : Modules::All()) m->OnQuit();
  quit_ = true;
}

void Application::Shutdown() {
  if (!initialized_) return;
  World::Get().Reset();
  if (backend_) backend_->Shutdown();
  backend_.reset();
  initialized_ = false;
}

void Application::ResetForTests() {
  World::Get().Reset();
  SceneManager::Reset();
  Addressables::Reset();
  for (EngineModule* m : Modules::All()) m->OnReset();
  Time::Reset();
  Input::Reset();
  ScriptedInput::Clear();
  quit_ = false;
  paused_ = false;
  exitCode_ = 0;
  frameOverride_ = 0.0f;
  fixedAccumulator_ = 0.0f;
  if (!backend_) {
    backend_ = std::make_unique<HeadlessBackend>();
    backend_->Init(options_);
  }
  initialized_ = true;
}

}  // namespace engine
