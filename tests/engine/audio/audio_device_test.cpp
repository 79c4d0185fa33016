// Sources through a real OpenAL output: the "null" driver where one opens, and a loopback output whose mix
// the test reads back. Skipped when the library offers neither.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;

// A 440 Hz tone of `seconds` at 44.1 kHz, half scale.
std::shared_ptr<AudioClip> Tone(double seconds) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * 44100));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(16000 * std::sin(2 * M_PI * 440.0 * i / 44100));
  return AudioClip::FromSamples("tone", std::move(s), 1, 44100);
}

float Peak(const std::vector<float>& mix) {
  float p = 0;
  for (float v : mix) p = std::max(p, std::fabs(v));
  return p;
}

class AudioDeviceTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    AudioDevice::Close();
  }
  AudioSource* Source(std::shared_ptr<AudioClip> clip) {
    auto* s = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
  }
};

TEST_F(AudioDeviceTest, PlaysAGeneratedClipOnTheNullDriver) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  if (std::string error = AudioDevice::Open(); !error.empty()) GTEST_SKIP() << error;
  AudioDevice::TakeErrors();
  AudioSource* music = Source(engine::Resources::Load<AudioClip>("bgm/bj0"));
  ASSERT_NE(music->clip(), nullptr);
  music->SetLoop(true);
  music->SetVolume(0.8f);
  music->Play();
  AudioSource* click = Source(engine::Resources::Load<AudioClip>("sounds/button"));
  click->PlayOneShot(click->sharedClip(), 0.5f);
  Step(5);
  EXPECT_TRUE(music->isPlaying());
  music->SetTime(3.0f);
  EXPECT_NEAR(music->time(), 3.0f, 0.05f);
  music->Pause();
  music->UnPause();
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(AudioDevice::TakeErrors(), "");
}

TEST_F(AudioDeviceTest, TheLoopbackMixCarriesTheClipUntilPausedOrOver) {
  if (std::string error = AudioDevice::OpenLoopback(44100); !error.empty()) GTEST_SKIP() << error;
  AudioDevice::TakeErrors();
  AudioSource* s = Source(Tone(0.2));
  EXPECT_LT(Peak(AudioDevice::RenderLoopback(1024)), 1e-4f);
  s->Play();
  EXPECT_GT(Peak(AudioDevice::RenderLoopback(2048)), 0.1f);
  s->SetMute(true);
  AudioDevice::RenderLoopback(1024);  // lets the gain change settle
  EXPECT_LT(Peak(AudioDevice::RenderLoopback(1024)), 1e-3f);
  s->SetMute(false);
  s->Pause();
  AudioDevice::RenderLoopback(1024);
  EXPECT_LT(Peak(AudioDevice::RenderLoopback(1024)), 1e-3f);
  EXPECT_TRUE(s->isPaused());
  s->UnPause();
  // The device's clock decides when the clip is over.
  AudioDevice::RenderLoopback(44100 / 2);
  Step(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_LT(Peak(AudioDevice::RenderLoopback(1024)), 1e-4f);
  EXPECT_EQ(AudioDevice::TakeErrors(), "");
}

TEST_F(AudioDeviceTest, SourcesGoOnSilentlyWhenTheOutputCloses) {
  if (std::string error = AudioDevice::OpenLoopback(44100); !error.empty()) GTEST_SKIP() << error;
  AudioSource* s = Source(Tone(1.0));
  s->Play();
  AudioDevice::RenderLoopback(4410);
  AudioDevice::Close();
  Step(30);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(s->time(), 0.4f);
  Step(40);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
