// The steering bot in long endless runs: the rollers' jumps, the long tunnels' danger blocks and everything
// else the endless track builds, steered around for thousands of frames in one life, from a table of seeds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/time/random.h"
#include "tests/app/run/run_fixture.h"
#include "tests/support/steering_bot.h"

namespace run_tests {
namespace {

class EndlessBotRun : public RunTest, public testing::WithParamInterface<int> {};

// Pieces of `pool` the ball went past (a copy is placed anew each time it is reused, so a piece is its copy
// and where it stood).
void NotePassed(Quarno::Pool* pool, float z, float within, std::set<std::pair<const void*, int>>& passed) {
  for (const auto& ref : pool->GetElements())
    if (const Quarno::Node* piece = ref.Get(); piece && piece->states.create) {
      const float pz = piece->transform()->position().z;
      if (pz < z && z - pz < within) passed.insert({piece, static_cast<int>(pz)});
    }
}

TEST_P(EndlessBotRun, LivesSixThousandFramesPastTheRollersAndTheDangerBlocks) {
  const int seed = GetParam();
  engine::Random::Seed(seed);
  LoadRun("Application");
  Progress().mode = Quarno::CounterMode::ENDLESS;
  Pools()->Clear();
  Driver()->Reset();
  App().ChangeState(AppState::GAME);
  testing_support::SteeringBot bot(Scene());
  std::set<std::pair<const void*, int>> blocks, rollers;
  const int frames = 6000;
  int f = 0;
  for (; f < frames && App().state == AppState::GAME; ++f) {
    bot.Tick();
    Step(1);
    const float z = Ball()->transform()->position().z;
    NotePassed(Pools()->dangerBlock.Get(), z, 5, blocks);
    NotePassed(Pools()->rollerEnd.Get(), z, 170, rollers);  // on the roller: its 170 of length
  }
  EXPECT_EQ(f, frames) << "seed " << seed << ": the run ended in " << AppStateName(App().state) << " at z "
                       << Ball()->transform()->position().z << (Ball()->ended ? " on a danger block" : " by a fall");
  EXPECT_GE(blocks.size(), 20u) << "seed " << seed << ": the run went past the long tunnels' danger blocks";
  EXPECT_GE(rollers.size(), 2u) << "seed " << seed << ": and past rollers";
}

INSTANTIATE_TEST_SUITE_P(Seeds, EndlessBotRun, testing::Values(1, 2, 3, 4, 5, 6, 7, 8),
                         [](const testing::TestParamInfo<int>& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace run_tests
