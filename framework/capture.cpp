#include "framework/capture.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/raw_image.h"

namespace Quarno {

ENGINE_REGISTER_COMPONENT(Quarno::Capture);
ENGINE_REGISTER_COMPONENT(Quarno::CapturePreview);

void Capture::Bind(engine::FieldBinder& b) {
  b.Field("preview", preview);
  b.Field("frames", frames);
  b.Field("time", time);
  b.Field("width", width);
  b.Field("height", height);
}

void Capture::Start() {
  size = std::max(0, frames) * std::max(0, time);
  textures.clear();
  textures.reserve(size);
  const int w = std::max(1, width), h = std::max(1, height);
  for (int i = 0; i < size; ++i) textures.push_back(engine::RenderTexture::Create(w, h, 24));
}

void Capture::SetState(bool recording) {
  state = recording;
  if (state) OnStart();
  else OnFinish();
}

std::shared_ptr<engine::RenderTexture> Capture::GetTexture(int index) const {
  if (index < 0 || index >= static_cast<int>(textures.size())) return nullptr;
  return textures[index];
}

void Capture::Swap() {
  if (!textures.empty()) std::rotate(textures.rbegin(), textures.rbegin() + 1, textures.rend());
  count = std::min(count + 1, size);
}

void Capture::Update() {
  if (!state || textures.empty()) return;
  auto* camera = gameObject()->GetComponent<engine::Camera>();
  if (!camera) return;
  camera->fieldOfView = 45;
  camera->targetTexture = textures[0];
  camera->Render();
  camera->targetTexture = nullptr;
  camera->fieldOfView = 68;
  Swap();
}

void CapturePreview::Bind(engine::FieldBinder& b) { b.Field("capture", capture); }

void CapturePreview::OnEnable() {
  Reset();
  Apply();
}

void CapturePreview::Update() {
  if (index < 1) Reset();
  Apply();
}

void CapturePreview::Reset() { index = capture ? capture->count - 1 : 0; }

void CapturePreview::Apply() {
  if (!capture || capture->count - 1 < 1) return;
  if (auto* image = gameObject()->GetComponent<engine::RawImage>()) image->texture.Set(capture->GetTexture(index));
  --index;
}

}  // namespace Quarno
