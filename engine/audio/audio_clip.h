// Audio: decoded sound clips, sources that play them (OpenAL on the desktop, a state model headless) and the
// vibration service. AudioClip is one decoded sound: 16-bit PCM samples, their rate and channel count.
// Resources::Load<AudioClip>("bgm/bj0") finds .wav, .ogg or .flac files under the asset roots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded sound, mono or stereo, shared by every source that plays it.
class AudioClip {
 public:
  // Decodes a .wav, .ogg or .flac file. Null on failure, with the reason (naming the file) in `error`.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string* error = nullptr);
  // A clip from interleaved samples (`channels` 1 or 2); null when the shape is invalid.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                int frequency);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // Sample frames per second.
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Sample frames (one sample per channel each).
  int samples() const { return static_cast<int>(data_.size() / channels_); }
  // Seconds.
  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return static_cast<double>(samples()) / frequency_; }
  // Interleaved PCM.
  const std::vector<int16_t>& data() const { return data_; }

 private:
  AudioClip() = default;
  std::string name_;
  int frequency_ = 0;
  int channels_ = 1;
  std::vector<int16_t> data_;
};

}  // namespace engine
