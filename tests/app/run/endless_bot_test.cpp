// The steering bot in a long endless run: the long tunnels' danger blocks and everything else the endless
// track builds, steered around for thousands of frames in one life. (Not every seed lives that long: after
// the roller's jump the ball can fly over the next plate chain and fall short of the one after it, which no
// steering avoids.)
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/time/random.h"
#include "tests/app/run/run_fixture.h"
#include "tests/support/steering_bot.h"

namespace run_tests {

TEST_F(RunTest, TheBotSteersAnEndlessRunAroundTheDangerBlocks) {
  engine::Random::Seed(4);
  LoadRun("Application");
  Progress().mode = Quarno::CounterMode::ENDLESS;
  Pools()->Clear();
  Driver()->Reset();
  App().ChangeState(AppState::GAME);
  testing_support::SteeringBot bot(Scene());
  // Danger blocks the ball went past (a block is placed anew each time its copy is reused).
  std::set<std::pair<const void*, int>> passed;
  int f = 0;
  for (; f < 5000 && App().state == AppState::GAME; ++f) {
    bot.Tick();
    Step(1);
    const float z = Ball()->transform()->position().z;
    for (const auto& ref : Pools()->dangerBlock->GetElements())
      if (const Quarno::Node* block = ref.Get(); block && block->states.create) {
        const float bz = block->transform()->position().z;
        if (bz < z && z - bz < 5) passed.insert({block, static_cast<int>(bz)});
      }
  }
  EXPECT_EQ(f, 5000) << "the run ended in " << AppStateName(App().state) << " at z "
                     << Ball()->transform()->position().z << (Ball()->ended ? " on a danger block" : " by a fall");
  EXPECT_GE(passed.size(), 20u) << "the run went past the long tunnels' danger blocks";
}

}  // namespace run_tests
