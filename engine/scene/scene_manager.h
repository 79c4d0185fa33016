// SceneManager: which scene is loaded, and switching scenes. A synchronous load switches at the end of the
// frame; an asynchronous one prepares the new scene over later frames while the old one keeps running.
// Scenes are files under assets/scenes/<Name>.json.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {

// Progress of an asynchronous scene load.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool failed = false;
  std::function<void()> completed;  // runs once, after the new scene has woken
};

class SceneManager {
 public:
  // Switches to the scene at the end of this frame: every object not kept is destroyed, then the new scene
  // is built and woken. A scene that fails to load is reported and the old scene stays.
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Loads at once (start-up and tests). Returns "" or the error.
  static std::string LoadSceneNow(const std::string& name);
  // The same without the log line: the caller reports the error.
  static std::string TryLoadSceneNow(const std::string& name);

  static const std::string& activeSceneName();
  static int activeSceneHandle();
  // Raised with the handle of a scene that was just unloaded.
  static Event<int>& sceneUnloaded();
  // Raised with the name of a scene that was just loaded and woken.
  static Event<const std::string&>& sceneLoaded();

  // Main-loop steps.
  static void StepAsyncLoads();
  static void ProcessEndOfFrame();
  static void Reset();
};

}  // namespace engine
