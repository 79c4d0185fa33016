// Audio: the per-frame cost of the headless audio backend with 64 sounding sources among 1,000 silent ones
// (pooled copies, which a frame does not walk).
#include <benchmark/benchmark.h>

#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace {

void BM_AudioUpdate64Sources(benchmark::State& state) {
  engine::Application& app = engine::Application::Get();
  app.ResetForTests();
  auto loop = engine::AudioClip::FromSamples("loop", std::vector<int16_t>(22050 * 4, 0), 1, 22050);
  auto shot = engine::AudioClip::FromSamples("shot", std::vector<int16_t>(22050, 0), 1, 22050);
  for (int i = 0; i < 64; ++i) {
    auto* s = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    s->SetClip(loop);
    s->SetLoop(true);
    s->SetPitch(1.0f + 0.01f * i);
    s->Play();
    if (i % 4 == 0) s->PlayOneShot(shot);
    if (i % 8 == 0) s->gameObject()->SetActive(false);  // switched off: its one-shot sounds on
  }
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("silent")->AddComponent<engine::AudioSource>()->SetClip(loop);
  for (auto _ : state) engine::AudioSource::UpdateAll(1.0 / 60.0);
  state.counters["sources"] = static_cast<double>(engine::AudioSource::All().size());
  app.ResetForTests();
}
BENCHMARK(BM_AudioUpdate64Sources)->Unit(benchmark::kMicrosecond);

}  // namespace
