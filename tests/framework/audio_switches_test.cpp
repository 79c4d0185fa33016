// The music, sound and vibration switches with what they silence; music fades; the rising counter used for
// the pitch of quick successive sounds; the once-a-second vibration gate; the scene's UI sounds.
#include <optional>

#include <gtest/gtest.h>

#include "engine/app/time.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/vibration.h"
#include "engine/core/game_object.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tween_manager.h"
#include "framework/audio_node.h"
#include "framework/audio_state.h"
#include "framework/music.h"
#include "framework/platform_vibration.h"
#include "framework/sound.h"
#include "framework/storage.h"
#include "framework/ui_sound.h"
#include "framework/vibration.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AudioSource;
using Quarno::Audio::Music;
using Quarno::Audio::Sound;
using Quarno::Vibration;

class AudioSwitchesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::TweenManager::Default().ResetAll();
    // Drive the tween manager here unless the main loop already does.
    float probe = 0.0f;
    engine::TweenManager::Default().To([&] { return probe; }, [&](float v) { probe = v; }, 1.0f, 0.0f);
    EngineTest::Step(2);
    loopDrivesTweens_ = probe == 1.0f;
    engine::TweenManager::Default().ResetAll();
  }
  void TearDown() override {
    engine::TweenManager::Default().ResetAll();
    EngineTest::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      EngineTest::Step(1);
      if (!loopDrivesTweens_)
        engine::TweenManager::Default().Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    }
  }
  // Runs frames until the unscaled clock reads `seconds`.
  void RunUntil(double seconds) {
    while (engine::Time::unscaledTime() < seconds - 1e-4) Frames(1);
  }
  AudioSource* Source(double seconds = 2.0, bool loop = false) {
    auto* s = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(engine::AudioClip::FromSamples("s", std::vector<int16_t>(static_cast<size_t>(seconds * 8000)), 1, 8000));
    s->SetLoop(loop);
    return s;
  }
  // What a restart sees: the file on disk, read by switches that have not loaded yet.
  void Restart() {
    engine::Prefs::Load();
    Music::ResetForTests();
    Sound::ResetForTests();
    Vibration::ResetForTests();
  }
  bool loopDrivesTweens_ = false;
};

TEST_F(AudioSwitchesTest, FreshInstallHasMusicAndSoundOnAndVibrationOff) {
  EXPECT_EQ(Music::state(), Music::State::ENABLE);
  EXPECT_EQ(Sound::state(), Sound::State::ENABLE);
  EXPECT_EQ(Vibration::state(), Vibration::State::DISABLE);
  RunUntil(2.0);
  Vibration::Vibrate(Vibration::Style::HEAVY);
  EXPECT_TRUE(engine::Vibration::Requests().empty());
}

TEST_F(AudioSwitchesTest, EachSwitchFlipsAndPersistsUnderItsKey) {
  struct Case {
    const char* key;
    std::function<int()> change;
    std::function<int()> read;
    int fresh, flipped;
  };
  const Case cases[] = {
      {"states.music", [] { return int(Music::ChangeState()); }, [] { return int(Music::state()); }, 0, 1},
      {"states.sound", [] { return int(Sound::ChangeState()); }, [] { return int(Sound::state()); }, 0, 1},
      {"states.vibration", [] { return int(Vibration::ChangeState()); }, [] { return int(Vibration::state()); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.change(), c.flipped);
    Restart();
    EXPECT_EQ(Quarno::Storage::GetInt(c.key, -1), c.flipped) << "saved at once";
    EXPECT_EQ(c.read(), c.flipped);
    EXPECT_EQ(c.change(), c.fresh);
    Restart();
    EXPECT_EQ(c.read(), c.fresh);
    // A stored value outside the switch stays as it is, and is still written back.
    Quarno::Storage::SetInt(c.key, 7);
    Quarno::Storage::Save();
    Restart();
    EXPECT_EQ(c.change(), 7);
    EXPECT_EQ(c.read(), 7);
    engine::Prefs::Delete(c.key);
    Restart();
  }
}

TEST_F(AudioSwitchesTest, SoundOffSilencesOnlySoundEffects) {
  AudioSource* effect = Source();
  AudioSource* music = Source();
  Sound::ChangeState();
  Sound::Play(effect);
  Music::Play(music);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  Sound::ChangeState();
  Sound::Play(effect, -1, 1.2);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_FLOAT_EQ(effect->volume(), 1.0f);
  EXPECT_FLOAT_EQ(effect->pitch(), 1.2f);
  Sound::Play(nullptr);  // a missing source is no error
}

TEST_F(AudioSwitchesTest, MusicOffPausesEverySourceAndOnResumesThem) {
  AudioSource* music = Source(2.0, true);
  AudioSource* effect = Source();
  AudioSource* hidden = Source();
  Music::Play(music);
  Sound::Play(effect);
  hidden->PlayOneShot(hidden->sharedClip());
  hidden->gameObject()->SetActive(false);
  Frames(6);
  const float heldAt = effect->time();
  EXPECT_EQ(Music::ChangeState(), Music::State::DISABLE);
  EXPECT_TRUE(music->isPaused());
  EXPECT_TRUE(effect->isPaused());
  Frames(200);
  EXPECT_EQ(hidden->playingOneShots(), 1) << "the inactive source's one-shot is paused too";
  EXPECT_FLOAT_EQ(effect->time(), heldAt);
  Music::Play(music, 0.5);  // dropped while off
  EXPECT_TRUE(music->isPaused());
  EXPECT_EQ(Music::ChangeState(), Music::State::ENABLE);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

TEST_F(AudioSwitchesTest, FadeStartsASilentSourceReachesItsEndVolumeThenRunsTheAction) {
  AudioSource* music = Source(5.0, true);
  int calls = 0;
  AudioSource* given = nullptr;
  Music::Fade(music, 1.0, 0.0, 0.8, [&](AudioSource* s) { ++calls, given = s; });
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  Frames(30);
  EXPECT_GT(music->volume(), 0.3f);
  EXPECT_LT(music->volume(), 0.5f) << "in-out sine is at half way at half time";
  EXPECT_EQ(calls, 0);
  Frames(32);
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(given, music);
  Frames(60);
  EXPECT_EQ(calls, 1);

  // A dip out and back, the second fade started by the first one's action, without restarting the clip.
  const float before = music->time();
  Music::Fade(music, 0.5, 1.0, 0.0, [&](AudioSource* s) { Music::Fade(s, 0.5, 0.0, 1.0, [&](AudioSource*) { ++calls; }); });
  Frames(70);
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_GT(music->time(), before);
}

TEST_F(AudioSwitchesTest, FadeWhileItsSwitchIsOffDoesNothing) {
  AudioSource* music = Source();
  AudioSource* effect = Source();
  Music::ChangeState();
  Sound::ChangeState();
  bool called = false;
  Music::Fade(music, 0.2, 0.0, 1.0, [&](AudioSource*) { called = true; });
  Sound::Fade(effect, 0.2, 0.0, 1.0, [&](AudioSource*) { called = true; });
  Frames(30);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_FALSE(called);
}

TEST_F(AudioSwitchesTest, ARisingStateResetsAfterItsPause) {
  Quarno::Audio::State coin;
  coin.pause = 0.3;
  coin.value = 1.0;
  EXPECT_DOUBLE_EQ(coin.Update(0.1), 1.0);
  Frames(12);  // 0.2 s: still within the pause
  EXPECT_DOUBLE_EQ(coin.Update(0.1), 1.1);
  EXPECT_DOUBLE_EQ(coin.Update(0.1), 1.2);
  EXPECT_EQ(coin.index, 3);
  Frames(20);
  EXPECT_EQ(coin.index, 0);
  EXPECT_DOUBLE_EQ(coin.Update(0.1), 1.0);

  Quarno::Audio::State endless;  // pause 0: never resets
  endless.value = 2.0;
  endless.Update(0.5);
  Frames(120);
  EXPECT_DOUBLE_EQ(endless.Update(0.5), 2.5);
}

TEST_F(AudioSwitchesTest, AStateDestroyedWithATimerPendingLeavesNothingBehind) {
  // A new state in the dead one's place shows whether the old timer still fires into that memory.
  std::optional<Quarno::Audio::State> slot;
  slot.emplace();
  Quarno::Audio::State* first = &*slot;
  slot->pause = 0.1;
  slot->Update(1.0);
  slot.reset();
  slot.emplace();
  ASSERT_EQ(&*slot, first);
  slot->index = 5;
  slot->value = 3.0;
  Frames(20);
  EXPECT_EQ(slot->index, 5);
  EXPECT_DOUBLE_EQ(slot->value, 3.0);

  // A copy takes the count but not the timer: only the original resets.
  Quarno::Audio::State original;
  original.pause = 0.1;
  original.Update(1.0);
  Quarno::Audio::State copy(original);
  Quarno::Audio::State assigned;
  assigned = original;
  Frames(20);
  EXPECT_EQ(original.index, 0);
  EXPECT_EQ(copy.index, 1);
  EXPECT_EQ(assigned.index, 1);
}

TEST_F(AudioSwitchesTest, VibrationLetsOneRequestThroughPerSecond) {
  Vibration::ChangeState();
  RunUntil(1.5);
  Vibration::Vibrate(Vibration::Style::LIGHT);
  RunUntil(2.0);
  Vibration::Vibrate(Vibration::Style::HEAVY);
  RunUntil(2.7);
  Vibration::Vibrate(Vibration::Style::MEDIUM);
  const auto& requests = engine::Vibration::Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NEAR(requests[0].time, 1.5, 1e-3);
  EXPECT_NEAR(requests[1].time, 2.7, 1e-3);
  EXPECT_LT(requests[0].amplitude, requests[1].amplitude) << "a medium request is stronger than a light one";
  EXPECT_NEAR(Quarno::Platform::Vibration::lastVibration, 2.7, 1e-3);
  // Switched off again: nothing reaches the platform, the gate included.
  Vibration::ChangeState();
  RunUntil(5.0);
  Vibration::Vibrate(Vibration::Style::HEAVY);
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_NEAR(Quarno::Platform::Vibration::lastVibration, 2.7, 1e-3);
}

TEST_F(AudioSwitchesTest, UISoundIsTheLastCreatedAndPlaysBehindTheSoundSwitch) {
  auto* first = engine::GameObject::Create("UISound")->AddComponent<Quarno::Audio::UISound>();
  auto* ui = engine::GameObject::Create("UISound2")->AddComponent<Quarno::Audio::UISound>();
  EXPECT_NE(first, ui);
  ASSERT_EQ(Quarno::Audio::UISound::Instacne(), ui);
  ui->button = Source(0.1);
  ui->coinIn = Source(0.3);
  ui->PlayButton();
  ui->PlayCoinIn();
  EXPECT_TRUE(ui->button->isPlaying());
  EXPECT_TRUE(ui->coinIn->isPlaying());
  ui->button->Stop();
  Sound::ChangeState();
  ui->PlayButton();
  EXPECT_FALSE(ui->button->isPlaying());
  engine::Destroy(ui->gameObject());
  EXPECT_EQ(Quarno::Audio::UISound::Instacne(), nullptr);
}

TEST_F(AudioSwitchesTest, AudioNodesFollowTheirParentAndPlayAtIt) {
  auto* holder = engine::GameObject::Create("Ball")->AddComponent<Quarno::Node>();
  holder->transform()->SetPosition({5, 1, 40});
  auto* go = engine::GameObject::Create("Sounds");
  go->SetActive(false);
  auto* node = go->AddComponent<Quarno::Audio::Node>();
  node->parent = holder;
  go->transform()->SetLocalPosition({0, 2, 0});
  go->SetActive(true);
  EXPECT_EQ(go->transform()->parent(), holder->transform());
  EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(0, 2, 0));

  AudioSource* hit = Source();
  Sound::Play(node, hit);
  EXPECT_TRUE(hit->isPlaying());
  EXPECT_EQ(hit->transform()->position(), engine::Vector3(5, 3, 40));
  hit->Stop();
  Music::ChangeState();
  Music::Play(node, hit);
  EXPECT_FALSE(hit->isPlaying());
}

}  // namespace
