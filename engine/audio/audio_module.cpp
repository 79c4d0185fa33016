// The audio module: opens the output on the desktop, advances every source once a frame, closes at quit.
#include "engine/app/application.h"
#include "engine/app/module.h"
#include "engine/app/options.h"
#include "engine/app/time.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/vibration.h"
#include "engine/core/log.h"

namespace engine {
namespace {

class AudioModule final : public EngineModule {
 public:
  AudioModule() { Modules::Register(this); }
  const char* Name() const override { return "audio"; }
  int Order() const override { return 100; }

  void OnInit(const Options&) override {
    if (Application::Get().headless() || AudioDevice::IsOpen()) return;
    if (std::string error = AudioDevice::Open(); !error.empty())
      Log::Warning("audio: " + error + "; playing silently");
  }
  // Sources advance before the frame's game code, so a clip started this frame is at 0 when the frame ends.
  void OnFrameStart() override { AudioSource::UpdateAll(Time::unscaledDeltaTime()); }
  void OnQuit() override {
    for (AudioSource* s : AudioSource::All()) s->Stop();
    AudioDevice::Close();
  }
  void OnReset() override { Vibration::Clear(); }
};

AudioModule audioModule;

}  // namespace
}  // namespace engine
