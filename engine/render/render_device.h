// RenderDevice: what the GPU renderer offers the render module (the desktop backend installs one; headless
// runs have none). Engine-internal: game code uses Camera, Graphics and RenderTexture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/types.h"

namespace engine {

class Camera;
class Material;
class RenderTexture;
class Texture;

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  // Renders one camera now into its target texture (or the screen).
  virtual void RenderCamera(Camera& camera) = 0;
  // Draws `source` (null: nothing bound) into `destination` through `material` (null: a plain copy);
  // pass -1 draws every pass in order.
  virtual void Blit(const Texture* source, RenderTexture& destination, const Material* material, int pass) = 0;
  virtual void Clear(RenderTexture& target, Color color) = 0;
  // Reads RGBA8 rows bottom-up from the GPU image into `out` (w*h*4 bytes); false on failure.
  virtual bool ReadPixels(RenderTexture& target, int x, int y, int w, int h, uint8_t* out) = 0;
};

namespace RenderDevices {
// The live GPU renderer, or null (headless).
RenderDevice* Current();
void SetCurrent(RenderDevice* device);
}  // namespace RenderDevices

}  // namespace engine
