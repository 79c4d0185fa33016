// The UI module: at frame start it lays out the canvases and delivers pointer events; after LateUpdate it
// lays them out again, builds the draw list and hands it to the renderer's UI batch.
#pragma once

#include "engine/core/types.h"

namespace engine {

class UiModule {
 public:
  // Fills UiDrawList from the last layout pass, in draw order.
  static void BuildDrawList();
  // Copies the draw list into the renderer's UI batch.
  static void Submit();
  // The screen-pixel projection meshes inside the UI draw with.
  static Matrix4 ViewProjection();
};

}  // namespace engine
