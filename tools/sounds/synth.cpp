#include "tools/sounds/synth.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace sounds {
namespace {

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * M_PI * i / kTableSize));
    return t;
  }();
  return table;
}

}  // namespace

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

float SinTurns(double turns) {
  double f = turns - std::floor(turns);
  double x = f * kTableSize;
  int i = static_cast<int>(x);
  float frac = static_cast<float>(x - i);
  const auto& t = SineTable();
  return t[i] + (t[i + 1] - t[i]) * frac;
}

float Envelope::At(double t, double length) const {
  if (t < 0 || t >= length) return 0.0f;
  double level;
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + hold) {
    level = 1.0;
  } else {
    level = std::exp(-(t - attack - hold) / std::max(decay, 1e-4));
  }
  double toEnd = length - t;
  if (release > 0 && toEnd < release) level *= toEnd / release;
  return static_cast<float>(level);
}

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}

LowPass::LowPass(double cutoffHz)
    : a_(static_cast<float>(1.0 - std::exp(-2.0 * M_PI * cutoffHz / kSampleRate))) {}

float LowPass::Process(float x) {
  y_ += a_ * (x - y_);
  return y_;
}

Track::Track(double seconds, bool loop)
    : samples_(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f), loop_(loop) {}

void Track::Add(long i, float value) {
  const long n = static_cast<long>(samples_.size());
  if (n == 0) return;
  if (loop_) {
    i %= n;
    if (i < 0) i += n;
  } else if (i < 0 || i >= n) {
    return;
  }
  samples_[static_cast<size_t>(i)] += value;
}

void Track::Tone(double start, double length, double hz, double hzEnd, const std::vector<float>& partials,
                 const Envelope& env, float gain, double detune) {
  const long first = std::lround(start * kSampleRate);
  const long count = std::lround(length * kSampleRate);
  double phase = 0.0, phase2 = 0.25;
  for (long k = 0; k < count; ++k) {
    double t = static_cast<double>(k) / kSampleRate;
    float e = env.At(t, length);
    if (e <= 0.0f) continue;
    double f = hz + (hzEnd - hz) * (t / length);
    phase += f / kSampleRate;
    phase2 += f * (1.0 + detune) / kSampleRate;
    float v = 0.0f;
    for (size_t h = 0; h < partials.size(); ++h) {
      if (f * (h + 1) > kSampleRate * 0.45) break;  // keep below Nyquist
      v += partials[h] * SinTurns(phase * (h + 1));
      if (detune != 0.0) v += partials[h] * SinTurns(phase2 * (h + 1));
    }
    if (detune != 0.0) v *= 0.5f;
    Add(first + k, v * e * gain);
  }
}

void Track::Fm(double start, double length, double hz, double ratio, double index, double indexEnd,
               const Envelope& env, float gain) {
  const long first = std::lround(start * kSampleRate);
  const long count = std::lround(length * kSampleRate);
  double carrier = 0.0, modulator = 0.0;
  for (long k = 0; k < count; ++k) {
    double t = static_cast<double>(k) / kSampleRate;
    float e = env.At(t, length);
    carrier += hz / kSampleRate;
    modulator += hz * ratio / kSampleRate;
    double i = index + (indexEnd - index) * (t / length);
    float v = SinTurns(carrier + i * SinTurns(modulator) / (2.0 * M_PI));
    Add(first + k, v * e * gain);
  }
}

void Track::NoiseBurst(double start, double length, double cutoffHz, const Envelope& env, float gain, uint32_t seed,
                       bool highPass) {
  const long first = std::lround(start * kSampleRate);
  const long count = std::lround(length * kSampleRate);
  Noise noise(seed);
  LowPass filter(cutoffHz);
  for (long k = 0; k < count; ++k) {
    double t = static_cast<double>(k) / kSampleRate;
    float n = noise.Next();
    float low = filter.Process(n);
    float v = highPass ? n - low : low;
    Add(first + k, v * env.At(t, length) * gain);
  }
}

void Track::Kick(double start, float gain, double hz, double hzEnd, double length) {
  const long first = std::lround(start * kSampleRate);
  const long count = std::lround(length * kSampleRate);
  double phase = 0.0;
  Envelope env{0.002, 0.01, length * 0.35, 0.02};
  for (long k = 0; k < count; ++k) {
    double t = static_cast<double>(k) / kSampleRate;
    double f = hzEnd + (hz - hzEnd) * std::exp(-t / 0.03);
    phase += f / kSampleRate;
    Add(first + k, SinTurns(phase) * env.At(t, length) * gain);
  }
}

void Track::Finish(float peak) {
  float max = 0.0f;
  for (float s : samples_) max = std::max(max, std::fabs(s));
  if (max <= 0.0f) return;
  // Normalise to a little above the peak, then saturate softly back under it.
  const float scale = 1.1f * peak / max;
  const float norm = std::tanh(1.1f);
  for (float& s : samples_) s = peak * std::tanh(s * scale / peak) / norm;
  if (!loop_) {
    const size_t fade = std::min<size_t>(samples_.size() / 4, kSampleRate / 200);
    for (size_t i = 0; i < fade; ++i) samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
}

std::string WriteWav(const std::string& path, const Track& track) {
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return path + ": " + sf_strerror(nullptr);
  const auto& s = track.samples();
  sf_count_t written = sf_writef_float(file, s.data(), static_cast<sf_count_t>(s.size()));
  sf_close(file);
  if (written != static_cast<sf_count_t>(s.size())) return path + ": short write";
  return "";
}

}  // namespace sounds
