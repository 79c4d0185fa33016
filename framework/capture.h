// Capture records the last frames of the camera on its object into a ring of render textures;
// CapturePreview replays them, oldest to newest, on the raw UI image of its own object.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/render_texture.h"

namespace Quarno {

class Capture : public engine::Behaviour {
 public:
  bool state = false;  // recording
  int count = 0;       // frames recorded, at most size
  int size = 0;
  // From the texture written next, through the newest frame, to the oldest.
  std::vector<std::shared_ptr<engine::RenderTexture>> textures;
  bool preview = false;
  int frames = 30;  // per second of recording
  int time = 3;     // seconds kept
  int width = 270;
  int height = 480;

  void SetState(bool recording);
  int GetCount() const { return count - 1; }
  int GetFrames() const { return frames; }
  // textures[index], or null outside the list.
  std::shared_ptr<engine::RenderTexture> GetTexture(int index) const;
  virtual void OnStart() { Reset(); }
  virtual void OnFinish() {}
  virtual void Reset() { count = 0; }
  // Moves the last texture to the front and counts the frame.
  virtual void Swap();

  void Bind(engine::FieldBinder& b) override;
  void Start() override;
  void Update() override;
};

class CapturePreview : public engine::Behaviour {
 public:
  engine::Ref<Capture> capture;
  int index = 0;  // the frame shown next

  virtual void Reset();
  virtual void Apply();

  void Bind(engine::FieldBinder& b) override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace Quarno
