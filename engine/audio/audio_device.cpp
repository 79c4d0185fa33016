#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct Output {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  uint32_t generation = 1;  // bumped at every close; voices bound before it lose their output
  std::vector<ALuint> freeSources;
  std::vector<ALuint> allSources;
  std::unordered_map<const AudioClip*, ALuint> buffers;
  std::string errors;
  bool errorLogged = false;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

Output& Out() {
  static Output* out = new Output();  // never freed: clips may be destroyed during static teardown
  return *out;
}

void Check(const char* what) {
  ALenum e = alGetError();
  if (e == AL_NO_ERROR) return;
  Output& o = Out();
  std::string line = std::string("audio output error ") + std::to_string(e) + " in " + what;
  if (o.errors.size() < 4096) o.errors += line + "\n";
  if (!o.errorLogged) {
    o.errorLogged = true;
    Log::Warning(line);
  }
}

std::string CreateContext(ALCdevice* device, const ALCint* attributes) {
  Output& o = Out();
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return "cannot create an audio context";
  }
  o.device = device;
  o.context = context;
  alGetError();
  alListenerf(AL_GAIN, 1.0f);
  return "";
}

ALuint BufferFor(const AudioClip& clip) {
  Output& o = Out();
  if (auto it = o.buffers.find(&clip); it != o.buffers.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const auto& data = clip.data();
  alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
               static_cast<ALsizei>(data.size() * sizeof(int16_t)), clip.frequency());
  Check("alBufferData");
  o.buffers[&clip] = buffer;
  return buffer;
}

ALuint TakeSource() {
  Output& o = Out();
  if (!o.freeSources.empty()) {
    ALuint s = o.freeSources.back();
    o.freeSources.pop_back();
    return s;
  }
  ALuint s = 0;
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR) return 0;  // out of outputs: the voice stays silent
  o.allSources.push_back(s);
  return s;
}

}  // namespace

std::string AudioDevice::Open(const std::string& deviceName) {
  if (IsOpen()) return "";
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) return deviceName.empty() ? "no audio output device" : "cannot open audio device " + deviceName;
  Out().loopback = false;
  return CreateContext(device, nullptr);
}

std::string AudioDevice::OpenLoopback(int frequency) {
  if (IsOpen()) Close();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return "no loopback output";
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return "no loopback output";
  ALCdevice* device = open(nullptr);
  if (!device) return "cannot open a loopback output";
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, frequency, 0};
  if (std::string error = CreateContext(device, attributes); !error.empty()) return error;
  Out().loopback = true;
  Out().renderSamples = render;
  return "";
}

void AudioDevice::Close() {
  Output& o = Out();
  if (!o.device) return;
  for (ALuint s : o.allSources) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  if (!o.allSources.empty()) alDeleteSources(static_cast<ALsizei>(o.allSources.size()), o.allSources.data());
  for (auto& [clip, buffer] : o.buffers) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(o.context);
  alcCloseDevice(o.device);
  o.device = nullptr;
  o.context = nullptr;
  o.loopback = false;
  o.renderSamples = nullptr;
  o.freeSources.clear();
  o.allSources.clear();
  o.buffers.clear();
  ++o.generation;
}

bool AudioDevice::IsOpen() { return Out().device != nullptr; }

std::string AudioDevice::DeviceName() {
  if (!IsOpen()) return "";
  const ALCchar* name = alcGetString(Out().device, ALC_DEVICE_SPECIFIER);
  return name ? name : "";
}

std::vector<float> AudioDevice::RenderLoopback(int frames) {
  Output& o = Out();
  if (!o.device || !o.loopback || frames <= 0) return {};
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  o.renderSamples(o.device, out.data(), frames);
  return out;
}

std::string AudioDevice::TakeErrors() {
  std::string e;
  e.swap(Out().errors);
  return e;
}

bool AudioDevice::HasOutput(const AudioVoice& voice) {
  return voice.output != 0 && voice.outputGeneration == Out().generation && IsOpen();
}

void AudioDevice::Start(AudioVoice& voice) {
  if (!IsOpen() || !voice.clip) return;
  if (!HasOutput(voice)) {
    voice.output = TakeSource();
    voice.outputGeneration = Out().generation;
    if (!voice.output) return;
  } else {
    alSourceStop(voice.output);
  }
  ALuint buffer = BufferFor(*voice.clip);
  const ALuint s = voice.output;
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
  Apply(voice);
  alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(voice.position));
  alSourcePlay(s);
  if (voice.paused) alSourcePause(s);
  Check("play");
}

void AudioDevice::Release(AudioVoice& voice) {
  if (HasOutput(voice)) {
    alSourceStop(voice.output);
    alSourcei(voice.output, AL_BUFFER, 0);
    Check("stop");
    Out().freeSources.push_back(voice.output);
  }
  voice.output = 0;
}

void AudioDevice::SetPaused(AudioVoice& voice, bool paused) {
  if (!HasOutput(voice)) return;
  if (paused)
    alSourcePause(voice.output);
  else
    alSourcePlay(voice.output);
  Check("pause");
}

void AudioDevice::Apply(AudioVoice& voice) {
  if (!HasOutput(voice)) return;
  alSourcef(voice.output, AL_GAIN, std::max(voice.gain, 0.0f));
  alSourcef(voice.output, AL_PITCH, std::max(voice.pitch, 0.01f));
  alSourcei(voice.output, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
  Check("apply");
}

void AudioDevice::Seek(AudioVoice& voice) {
  if (!HasOutput(voice)) return;
  alSourcef(voice.output, AL_SEC_OFFSET, static_cast<ALfloat>(voice.position));
  Check("seek");
}

bool AudioDevice::Sync(AudioVoice& voice) {
  if (!HasOutput(voice)) return true;
  ALint state = AL_STOPPED;
  alGetSourcei(voice.output, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) return false;
  ALfloat offset = 0.0f;
  alGetSourcef(voice.output, AL_SEC_OFFSET, &offset);
  voice.position = offset;
  return true;
}

void AudioDevice::ForgetClip(const AudioClip* clip) {
  Output& o = Out();
  auto it = o.buffers.find(clip);
  if (it == o.buffers.end()) return;
  if (o.device) alDeleteBuffers(1, &it->second);
  o.buffers.erase(it);
}

}  // namespace engine
