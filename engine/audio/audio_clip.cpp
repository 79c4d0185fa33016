#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include "engine/assets/resources.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Longest clip accepted: ten minutes at 48 kHz stereo keeps a damaged header from asking for gigabytes.
constexpr sf_count_t kMaxFrames = 48000LL * 600;

const bool loaderRegistered = [] {
  Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
    auto file = Resources::FindFile(path, {".wav", ".ogg", ".flac"});
    if (!file) return nullptr;
    std::string error;
    auto clip = AudioClip::FromFile(*file, &error);
    if (!clip) Log::Error(error);
    return clip;
  });
  return true;
}();

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
    if (error) *error = file.string() + ": " + why;
    return nullptr;
  };
  SF_INFO info{};
  SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
  if (!f) return fail(sf_strerror(nullptr));
  struct Closer {
    SNDFILE* f;
    ~Closer() { sf_close(f); }
  } closer{f};
  if (info.channels < 1 || info.channels > 2) return fail("unsupported channel count " + std::to_string(info.channels));
  if (info.samplerate < 1000 || info.samplerate > 192000)
    return fail("unsupported sample rate " + std::to_string(info.samplerate));
  if (info.frames > kMaxFrames) return fail("clip too long");

  // Read in chunks: the frame count in a damaged header is not trusted.
  std::vector<int16_t> data;
  if (info.frames > 0) data.reserve(static_cast<size_t>(info.frames) * info.channels);
  std::vector<int16_t> chunk(4096 * static_cast<size_t>(info.channels));
  sf_count_t total = 0;
  for (;;) {
    sf_count_t got = sf_readf_short(f, chunk.data(), 4096);
    if (got <= 0) break;
    total += got;
    if (total > kMaxFrames) return fail("clip too long");
    data.insert(data.end(), chunk.begin(), chunk.begin() + got * info.channels);
  }
  if (sf_error(f) != SF_ERR_NO_ERROR) return fail(sf_strerror(f));
  if (data.empty()) return fail("no audio frames");
  return FromSamples(file.stem().string(), std::move(data), info.channels, info.samplerate);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                  int frequency) {
  if (channels < 1 || channels > 2 || frequency <= 0 || samples.empty() || samples.size() % channels != 0)
    return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->data_ = std::move(samples);
  return clip;
}

AudioClip::~AudioClip() { AudioDevice::ForgetClip(this); }

}  // namespace engine
