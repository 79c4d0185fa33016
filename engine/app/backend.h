// The platform side of the main loop: headless (fixed 1/60 s steps, no window) or desktop (a window,
// real time). Backends feed input and the app's focus, pause and close notices to the Application.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct Options;

// How a backend's Init error begins when there is no display to open a window on: the app then stops with
// that error instead of running on without a window.
inline constexpr const char* kNoDisplay = "no display";

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  virtual bool headless() const = 0;
  // Returns "" or why the backend cannot start.
  virtual std::string Init(const Options& options) = 0;
  // Reads platform events into Input and the Application's notices.
  virtual void PollEvents() = 0;
  // Seconds the coming frame lasts (headless: exactly 1/60).
  virtual float NextFrameSeconds() = 0;
  // Shows the rendered frame and waits for the frame rate cap.
  virtual void Present() {}
  virtual void Shutdown() {}
};

// The headless backend: a fixed step, scripted input, no window.
class HeadlessBackend final : public Backend {
 public:
  const char* Name() const override { return "headless"; }
  bool headless() const override { return true; }
  std::string Init(const Options& options) override;
  void PollEvents() override;
  float NextFrameSeconds() override { return 1.0f / 60.0f; }
};

namespace Backends {
using Factory = std::function<std::unique_ptr<Backend>()>;
// The desktop backend registers itself here (engine/render).
void RegisterDesktop(Factory factory);
std::unique_ptr<Backend> CreateDesktop();
}  // namespace Backends

}  // namespace engine
