// Sources on the headless backend: playback state, time on the frame clock, one-shots, the registry,
// clip loading and scene-file binding.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/time.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/vibration.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

// A silent mono clip of `seconds` at 6000 Hz.
std::shared_ptr<AudioClip> Clip(double seconds) {
  return AudioClip::FromSamples("test", std::vector<int16_t>(static_cast<size_t>(seconds * 6000), 0), 1, 6000);
}

class AudioSourceTest : public testing_support::EngineTest {
 protected:
  AudioSource* MakeSource(double seconds, bool loop = false) {
    auto* go = GameObject::Create("Speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Clip(seconds));
    s->SetLoop(loop);
    return s;
  }
};

TEST_F(AudioSourceTest, TimeFollowsTheUnscaledFrameClockAndAClipStopsAtItsEnd) {
  AudioSource* s = MakeSource(0.5);
  engine::Time::SetTimeScale(0.0f);  // a paused game does not hold its sounds
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Step(16);
  EXPECT_NEAR(s->time(), 16.0 / 60.0, 1e-4);
  s->SetPitch(2.0f);
  Step(6);
  EXPECT_NEAR(s->time(), 28.0 / 60.0, 1e-4);
  EXPECT_TRUE(s->isPlaying());
  Step(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndPauseHoldsTheTime) {
  AudioSource* s = MakeSource(0.5, true);
  s->Play();
  Step(39);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 39.0 / 60.0 - 0.5, 1e-4);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  float held = s->time();
  Step(30);
  EXPECT_FLOAT_EQ(s->time(), held);
  s->UnPause();
  Step(6);
  EXPECT_NEAR(s->time(), held + 6.0 / 60.0, 1e-4);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayStartsAtASetTimeWhenStoppedAndRestartsWhenPlaying) {
  AudioSource* s = MakeSource(2.0);
  s->SetTime(1.5f);
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 1.5f);
  Step(7);
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  s->SetTime(99.0f);  // clamped into the clip
  EXPECT_LT(s->time(), 2.0f);
  EXPECT_GT(s->time(), 1.99f);
  // Changing the clip stops and rewinds.
  s->SetClip(Clip(1.0));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, SwitchingOffStopsTheClipButOneShotsSoundToTheirEnd) {
  AudioSource* s = MakeSource(2.0);
  s->Play();
  s->PlayOneShot(Clip(0.2), 0.5f);
  EXPECT_EQ(s->playingOneShots(), 1);
  Step(2);
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->playingOneShots(), 1);
  // An inactive source does not start anything.
  s->Play();
  s->PlayOneShot(Clip(0.2));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->playingOneShots(), 1);
  Step(12);
  EXPECT_EQ(s->playingOneShots(), 0);
}

TEST_F(AudioSourceTest, PauseAndStopReachOneShotsToo) {
  AudioSource* s = MakeSource(2.0);
  s->PlayOneShot(Clip(0.2));
  s->Pause();
  Step(30);
  EXPECT_EQ(s->playingOneShots(), 1) << "a paused one-shot does not run out";
  s->UnPause();
  Step(14);
  EXPECT_EQ(s->playingOneShots(), 0);
  s->PlayOneShot(Clip(0.2));
  s->Stop();
  EXPECT_EQ(s->playingOneShots(), 0);
}

// A frame advances only the sources that sound: one that fell silent is advanced again once it plays, and
// one destroyed while sounding is not reached.
TEST_F(AudioSourceTest, ASilentSourceIsAdvancedAgainOnceItPlaysAndADestroyedOneIsNot) {
  AudioSource* s = MakeSource(0.25);
  AudioSource* gone = MakeSource(1.0);
  s->Play();
  gone->Play();
  gone->PlayOneShot(Clip(0.5));
  Step(20);
  EXPECT_FALSE(s->isPlaying());
  engine::Destroy(gone->gameObject());
  Step(2);
  s->PlayOneShot(Clip(0.1));
  Step(7);
  EXPECT_EQ(s->playingOneShots(), 0);
  s->Play();
  Step(6);
  EXPECT_NEAR(s->time(), 6.0 / 60.0, 1e-4);
}

TEST_F(AudioSourceTest, RegistryListsInactiveSourcesAndDropsDestroyedOnes) {
  AudioSource* a = MakeSource(1.0);
  AudioSource* b = MakeSource(1.0);
  b->gameObject()->SetActive(false);
  const auto& all = AudioSource::All();
  EXPECT_NE(std::find(all.begin(), all.end(), a), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), b), all.end());
  engine::Destroy(a->gameObject());
  Step(1);
  EXPECT_EQ(std::find(all.begin(), all.end(), a), all.end());
  EXPECT_EQ(all.size(), 1u);
}

TEST_F(AudioSourceTest, SceneFilesSetTheClipAndSettingsAndPlayOnAwakeStartsIt) {
  auto file = nlohmann::json::parse(R"({ "objects": [
    { "name": "Music", "components": [ { "AudioSource": {
        "clip": "bgm/bj0", "volume": 0.4, "pitch": 1.1, "loop": true, "playOnAwake": true } } ] },
    { "name": "Click", "components": [ { "AudioSource": { "clip": "sounds/button" } } ] } ] })");
  auto built = engine::SceneFile::BuildDormant(file, "audio-test");
  ASSERT_TRUE(built.ok()) << built.error;
  engine::World::Get().WakeDormant(built.objects);
  auto* music = built.objects[0]->GetComponent<AudioSource>();
  auto* click = built.objects[1]->GetComponent<AudioSource>();
  ASSERT_NE(music->clip(), nullptr);
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
  EXPECT_FLOAT_EQ(music->pitch(), 1.1f);
  EXPECT_TRUE(music->loop());
  EXPECT_TRUE(music->isPlaying());
  ASSERT_NE(click->clip(), nullptr);
  EXPECT_FALSE(click->isPlaying()) << "sources stay quiet unless the file asks for playOnAwake";
}

TEST_F(AudioSourceTest, GeneratedSoundsLoadAsClips) {
  const char* paths[] = {"bgm/bj0", "bgm/bj1", "bgm/bj2", "bgm/bj3", "sounds/button", "sounds/coin_in",
                         "sounds/coin", "sounds/card", "sounds/boost", "sounds/plate", "sounds/trampoline",
                         "sounds/merge", "sounds/open_box", "sounds/drop_box", "sounds/remove_unit", "sounds/revive",
                         "sounds/present_active1", "sounds/present_active2", "sounds/present_active3",
                         "sounds/present_normal", "sounds/wheel_spin", "sounds/wheel_complete", "sounds/reward",
                         "sounds/unlock"};
  for (const char* path : paths) {
    auto clip = engine::Resources::Load<AudioClip>(path);
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_EQ(clip->frequency(), 22050) << path;
    EXPECT_EQ(clip->channels(), 1) << path;
    if (std::string(path).rfind("bgm/", 0) == 0) {
      EXPECT_GE(clip->length(), 8.0f) << path;
      EXPECT_LE(clip->length(), 20.5f) << path;
    } else {
      EXPECT_LE(clip->length(), 4.5f) << path;
    }
  }
}

TEST_F(AudioSourceTest, BrokenOrMissingClipsLoadAsNothingWithALogLine) {
  testing_support::LogCapture log;
  EXPECT_EQ(engine::Resources::Load<AudioClip>("audio/broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken.wav"));
  EXPECT_EQ(engine::Resources::Load<AudioClip>("audio/nothing-here"), nullptr);
  EXPECT_TRUE(log.Contains("audio/nothing-here"));
  EXPECT_EQ(AudioClip::FromSamples("odd", {1, 2, 3}, 2, 22050), nullptr);
  // A source without a clip ignores Play.
  auto* s = GameObject::Create("Empty")->AddComponent<AudioSource>();
  s->SetClip("audio/broken");
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, VibrationRequestsAreRecordedWithTheirTime) {
  Step(30);
  engine::Vibration::Vibrate(0.05f, 2.0f);
  ASSERT_EQ(engine::Vibration::Requests().size(), 1u);
  const auto& r = engine::Vibration::Requests()[0];
  EXPECT_FLOAT_EQ(r.duration, 0.05f);
  EXPECT_FLOAT_EQ(r.amplitude, 1.0f);
  EXPECT_NEAR(r.time, 0.5, 1e-4);
}

}  // namespace
