/*
 * Plays an endless run with the steering bot from a fixed random seed and prints a line for each
 * death; it asserts nothing and skips unless DIAG_ENDLESS is set.
 */
#include <cstdio>
#include "app/environment.h"
#include "engine/physics/physics.h"
#include "engine/physics/collider.h"
#include "engine/core/game_object.h"
#include "engine/time/random.h"
#include "tests/app/run/run_fixture.h"
#include "tests/support/steering_bot.h"
namespace run_tests {
TEST_F(RunTest, DiagEndless) {
  if (!getenv("DIAG_ENDLESS")) GTEST_SKIP();
  engine::Random::Seed(4242);
  LoadRun();
  App().counter->mode = Quarno::CounterMode::ENDLESS;
  Pools()->Clear();
  Driver()->Reset();
  App().ChangeState(AppState::GAME);
  testing_support::SteeringBot bot(Scene());
  int frames = 0;
  // g also counts turns spent outside GAME, so a state that never leads back to GAME still ends
  // the loop; frames counts played steps only.
  for (int g = 0; g < 40000 && frames < 12000; ++g) {
    if (App().state != AppState::GAME) {
      bot.Release();
      Step(1);
      if (App().state == AppState::REVIVE || App().state == AppState::FINISH) {
        if (App().state == AppState::REVIVE) Scene()->environment->Reset();
        App().ChangeState(AppState::GAME);
      }
      continue;
    }
    bot.Tick();
    // Read before the step, so a death line gives the z from which the fatal frame began.
    auto p = Ball()->transform()->position();
    bool ended = Ball()->ended;
    Step(1);
    ++frames;
    if (App().state != AppState::GAME) {
      engine::RaycastHit hit; std::string under="-";
      printf("death at frame %d z %.0f score %d danger %d ended %d tunnel %d\n", frames, p.z, Progress().values.score.current, Ball()->ended && !ended, Ball()->ended, Ball()->inTunnel);
    }
  }
}
}
