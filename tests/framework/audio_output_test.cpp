// The menu music and a button click reach a real output: an OpenAL loopback device whose mix is read back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "framework/music.h"
#include "framework/ui_sound.h"
#include "tests/support/engine_fixture.h"

namespace {

float Peak(const std::vector<float>& mix) {
  float p = 0;
  for (float v : mix) p = std::max(p, std::fabs(v));
  return p;
}

class AudioOutputTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    engine::AudioDevice::Close();
  }
};

TEST_F(AudioOutputTest, MenuMusicAndTheButtonClickAreHeard) {
  if (std::string error = engine::AudioDevice::OpenLoopback(44100); !error.empty()) GTEST_SKIP() << error;
  engine::AudioDevice::TakeErrors();
  auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
  music->SetClip("bgm/bj1");
  music->SetLoop(true);
  ASSERT_NE(music->clip(), nullptr);
  Quarno::Audio::Music::Play(music);
  EXPECT_GT(Peak(engine::AudioDevice::RenderLoopback(44100 / 2)), 0.05f);
  music->Stop();
  engine::AudioDevice::RenderLoopback(1024);

  auto* ui = engine::GameObject::Create("UISound")->AddComponent<Quarno::Audio::UISound>();
  ui->button = engine::GameObject::Create("Click")->AddComponent<engine::AudioSource>();
  ui->button->SetClip("sounds/button");
  EXPECT_LT(Peak(engine::AudioDevice::RenderLoopback(1024)), 1e-4f);
  Quarno::Audio::UISound::Instacne()->PlayButton();
  EXPECT_GT(Peak(engine::AudioDevice::RenderLoopback(2048)), 0.05f);
  EXPECT_EQ(engine::AudioDevice::TakeErrors(), "");
}

}  // namespace
