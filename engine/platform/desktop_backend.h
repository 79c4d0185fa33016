// DesktopBackend: the game in a window: an SDL2 window with an OpenGL 3.3 core context (portrait 9:16 by
// default, resizable, --window WxH, --fullscreen), vsync plus the target frame rate cap, mouse, touch and
// keys fed to Input (Escape is the back key), focus loss and minimising as the app's pause, and the window's
// close as the app's quit. With --screenshot it draws off-screen into a hidden window at a fixed 1/60 s
// step and writes the PNG of frame --at-frame, then asks the app to close.
#pragma once

#include <memory>
#include <string>

#include "engine/app/backend.h"

namespace engine {

class DesktopBackend final : public Backend {
 public:
  DesktopBackend();
  ~DesktopBackend() override;
  const char* Name() const override { return "desktop"; }
  bool headless() const override { return false; }
  std::string Init(const Options& options) override;
  void PollEvents() override;
  float NextFrameSeconds() override;
  void Present() override;
  void Shutdown() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
