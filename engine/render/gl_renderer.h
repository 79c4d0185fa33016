// GlRenderer: the OpenGL 3.3 core renderer behind the desktop backend. Each frame it draws every camera
// (render-texture cameras first, then by depth, with their post effects), then the UI overlay batch.
// Engine-internal; needs a current GL context for its whole life.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

// What the last frame cost the GPU side.
struct RenderStats {
  size_t drawCalls = 0;
  size_t batches = 0;
  size_t cameras = 0;
  size_t uiCommands = 0;
};

class GlRenderer final : public RenderDevice {
 public:
  GlRenderer();
  ~GlRenderer() override;

  // Builds the programs and buffers; "" or why the context cannot be used.
  std::string Init();
  // Draws a frame into the default framebuffer of `width` x `height` pixels. With `capture`, the frame is
  // drawn off-screen, read into `capture` (RGBA8 rows bottom-up) and then shown.
  void RenderFrame(int width, int height, std::vector<uint8_t>* capture);
  const RenderStats& stats() const;

  void RenderCamera(Camera& camera) override;
  void Blit(const Texture* source, RenderTexture& destination, const Material* material, int pass) override;
  void Clear(RenderTexture& target, Color color) override;
  bool ReadPixels(RenderTexture& target, int x, int y, int w, int h, uint8_t* out) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
