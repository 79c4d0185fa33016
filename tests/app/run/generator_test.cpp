// The track generation driver and the plate generator in the run scene: the generation loop and its bound,
// the finish plate's place, and what each level may build.
#include <gtest/gtest.h>

#include <cmath>

#include "app/run/pieces.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/mesh_renderer.h"
#include "tests/app/run/run_fixture.h"

namespace run_tests {

namespace {

using Quarno::Application::Entities::Generator;
using Quarno::Application::Generators::Components;

// A generator that always wants more track and never builds any.
class StuckGenerator : public Components {
 public:
  // Counts the Create calls, so a test can compare them with the number of passes that
  // UpdateComponents returns.
  int creates = 0;
  void Create() override { ++creates; }
  bool State() override { return true; }
};
ENGINE_REGISTER_COMPONENT_AS(StuckGenerator, "Tests::StuckGenerator");

// BuildTrack makes one long track in a single driver call, so a test can count the pieces in each
// pool without rolling a ball. The checks for more than 0 of a kind rely on that length: over
// thousands of units a randomly drawn kind is expected to turn up.
class GeneratorTest : public RunTest {
 protected:
  // A fresh track at `level` with a target too far to reach, built `ahead` units in one go.
  void BuildTrack(int level, float ahead, bool endless = false) {
    // The level has to be stored first, because the scene's start inside LoadRun picks it up.
    // Storing it later would build the track for the level before.
    SetStoredLevel(level);
    LoadRun();
    Quarno::Counter& c = Progress();
    c.mode = endless ? Quarno::CounterMode::ENDLESS : Quarno::CounterMode::NORMAL;
    c.Reset();
    // Set after Reset so that nothing Reset does can replace it. At 1e7 it lies far beyond the
    // 5000 to 30000 units built here, so the finish plate cannot cut the track short.
    c.values.levelDistance = 1e7f;
    Pools()->Clear();
    Driver()->Reset();
    Driver()->distance = ahead;
    // The driver gives up after maxPasses passes, so the bound is raised to let a track of tens of
    // thousands of units be built in one call.
    Driver()->maxPasses = 100000;
    Driver()->UpdateComponents();
  }
  // An unset pool counts as 0, so sums over several pools need no null checks.
  int Live(engine::Ref<Quarno::Pool>& pool) { return pool ? pool->Count() : 0; }
};

}  // namespace

TEST_F(GeneratorTest, TheFirstUpdateAfterAResetBuildsTheTrackDistanceAheadOfTheCamera) {
  LoadRun();
  Pools()->Clear();
  // Clear comes before Reset because Reset already places the start decorations. The other way
  // round they would be taken away again.
  Driver()->Reset();
  EXPECT_EQ(Plates()->position, engine::Vector3(0, 0, 0));
  const float cameraZ = Scene()->cameras.main->transform()->position().z;
  Driver()->UpdateComponents();
  EXPECT_GE(Plates()->position.z - cameraZ, Driver()->distance);
  EXPECT_EQ(Live(Pools()->begin), 1) << "the track starts with the start tunnel";
  // Enough track: the next frame builds nothing.
  const engine::Vector3 cursor = Plates()->position;
  // The result is the number of passes, and the pass that finds nothing to build counts too, so 1
  // means that no track was missing.
  EXPECT_EQ(Driver()->UpdateComponents(), 1);
  EXPECT_EQ(Plates()->position, cursor);
}

TEST_F(GeneratorTest, AGeneratorThatNeverAdvancesCannotHangTheFrame) {
  LoadRun();
  // Being a child of the driver is enough to join its loop; nothing else registers the generator.
  engine::GameObject* child = engine::GameObject::Create("Stuck", Driver()->transform());
  auto* stuck = child->AddComponent<StuckGenerator>();
  Driver()->maxPasses = 50;
  testing_support::LogCapture log;
  // The bound is lowered to 50 so that the endless request ends quickly. Each pass calls Create
  // once on the stuck generator, hence 50 creates for 50 passes.
  EXPECT_EQ(Driver()->UpdateComponents(), 50);
  EXPECT_EQ(stuck->creates, 50);
  EXPECT_TRUE(log.Contains("track generation stopped"));
  // Switched off, it asks for nothing: one pass and done.
  stuck->active = false;
  child->SetActive(false);
  engine::Destroy(child);
  // State of the stuck generator would still answer true, so the single pass shows that the driver
  // leaves it out, not that it stopped asking.
  EXPECT_EQ(Driver()->UpdateComponents(), 1);
}

TEST_F(GeneratorTest, AnInactivePlateGeneratorBuildsNothing) {
  LoadRun();
  Pools()->Clear();
  Driver()->Reset();
  Plates()->active = false;
  EXPECT_EQ(Driver()->UpdateComponents(), 1);
  EXPECT_EQ(Plates()->position, engine::Vector3(0, 0, 0));
  // Comparing the count over all pools with one pool catches a piece of any other kind, whichever
  // pool it came from.
  EXPECT_EQ(Pools()->LiveCount(), Live(Pools()->decoration1)) << "only the reset's start decorations";
}

TEST_F(GeneratorTest, TheFinishPlateGoesAtTheFirstCursorThatReachesTheLevelDistance) {
  struct Case {
    int level;
    // Distance that counts as already covered. The plate goes at the first cursor where z + 50 +
    // offset reaches the target: with a target of 1000 and an offset of 350, that is the first z
    // of at least 600.
    float offset;
  } cases[] = {{1, 0}, {4, 0}, {9, 0}, {4, 350}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " offset " + std::to_string(c.offset));
    SetStoredLevel(c.level);
    LoadRun();
    Quarno::Counter& counter = Progress();
    counter.Reset();
    counter.values.distanceOffset = c.offset;
    const float target = counter.values.levelDistance;
    Pools()->Clear();
    Driver()->Reset();
    // The wanted track is made very long so that Create does not run out of track to build before
    // the finish is reached.
    Driver()->distance = 1e6f;
    engine::Vector3 before{0, 0, 0}, previous{0, 0, -1e9f};
    int calls = 0;
    // Create is called directly to see the cursor before each call. After the loop, before is the
    // cursor the finishing call started from and previous is the one a call earlier. The limit of
    // 1000 turns a finish that never comes into a failed assertion instead of a hang.
    while (!Plates()->finished && calls < 1000) {
      previous = before;
      before = Plates()->position;
      Plates()->Create();
      ++calls;
    }
    ASSERT_TRUE(Plates()->finished);
    EXPECT_LT(previous.z + 50 + c.offset, target);
    // Together with the check above this pins the place from both sides: one call earlier was
    // still short of the target, this one was not.
    EXPECT_GE(before.z + 50 + c.offset, target);
    Quarno::Pool* pool = Pools()->finishPlate.Get();
    ASSERT_EQ(pool->Count(), 1);
    const engine::Vector3 at = pool->Element(0)->transform()->localPosition();
    EXPECT_EQ(at, engine::Vector3(0, before.y, before.z));
    auto* finish = dynamic_cast<Quarno::Application::Entities::FinishPlate*>(pool->Element(0));
    EXPECT_DOUBLE_EQ(finish->GetSpeed(), 5);
    // That call lowers the cursor 500 and 10 more, and moves it 1200 on; later calls only move it on.
    EXPECT_EQ(Plates()->position, engine::Vector3(0, before.y - 510, before.z + 1200));
    Plates()->Create();
    EXPECT_EQ(Plates()->position, engine::Vector3(0, before.y - 510, before.z + 2400));
    EXPECT_EQ(pool->Count(), 1);
  }
}

TEST_F(GeneratorTest, LevelOneBuildsNeitherDisksNorSlopes) {
  // Both slope pools are expected empty while rollerEnd is not, so at this level the slopes that
  // are drawn still leave a piece behind.
  BuildTrack(1, 20000);
  EXPECT_EQ(Live(Pools()->diskCircle) + Live(Pools()->diskDiamond) + Live(Pools()->diskTriangle), 0);
  EXPECT_EQ(Live(Pools()->thinSlope) + Live(Pools()->thinSlopeS), 0);
  EXPECT_GT(Live(Pools()->rollerEnd), 0) << "a chosen slope becomes a roller 40 times in 101";
  EXPECT_GT(Live(Pools()->plate), 0);
  EXPECT_GT(Live(Pools()->tunnels), 0);
  EXPECT_EQ(Live(Pools()->tunnelLongLong), 0);
}

TEST_F(GeneratorTest, LevelThreeBuildsRealSlopesAndOnlyRoundDisks) {
  BuildTrack(3, 20000);
  EXPECT_GT(Live(Pools()->thinSlope), 0);
  EXPECT_GT(Live(Pools()->diskCircle), 0);
  EXPECT_EQ(Live(Pools()->diskDiamond) + Live(Pools()->diskTriangle), 0);
  EXPECT_EQ(Live(Pools()->thinSlopeS), 0) << "turning slopes start at level 7";
}

TEST_F(GeneratorTest, LevelFourAddsDiamondsAndLevelFiveTriangles) {
  BuildTrack(4, 30000);
  EXPECT_GT(Live(Pools()->diskDiamond), 0);
  EXPECT_EQ(Live(Pools()->diskTriangle), 0);
  // The second call loads the scene again and clears the pools, so nothing counted for level 4 is
  // carried over into the level 5 counts.
  BuildTrack(5, 30000);
  EXPECT_GT(Live(Pools()->diskTriangle), 0);
}

TEST_F(GeneratorTest, FromLevelTwentyOneEveryThinSlopeIsAtItsNarrowest) {
  BuildTrack(21, 20000);
  Quarno::Pool* pool = Pools()->thinSlope.Get();
  // Without this the loop below would pass on an empty pool and check nothing.
  ASSERT_GT(pool->Count(), 0);
  for (int i = 0; i < pool->Count(); ++i) {
    auto* slope = dynamic_cast<Quarno::Application::Entities::Slope*>(pool->Element(i));
    // The width is read from the mesh's own transform, not from the slope's.
    EXPECT_FLOAT_EQ(slope->meshRender->transform()->localScale().x, 0.6f);
  }
  EXPECT_GT(Live(Pools()->thinSlopeS), 0);
}

TEST_F(GeneratorTest, TunnelSideBlocksFollowTheLevel) {
  // Overwrites all three results on each call, so the variables can be reused between levels. A
  // tunnel with blocks on both sides counts once in withSides.
  auto sideObjects = [&](int& withDanger, int& withSides, int& tunnels) {
    withDanger = withSides = 0;
    Quarno::Pool* pool = Pools()->tunnels.Get();
    tunnels = pool->Count();
    for (int i = 0; i < tunnels; ++i) {
      auto* t = dynamic_cast<Quarno::Application::Entities::Tunnel*>(pool->Element(i));
      withDanger += t->dangerRender->gameObject()->activeSelf() ? 1 : 0;
      withSides += (t->left->activeSelf() || t->right->activeSelf()) ? 1 : 0;
    }
  };
  int danger, sides, tunnels;
  BuildTrack(5, 20000);
  sideObjects(danger, sides, tunnels);
  ASSERT_GT(tunnels, 0);
  EXPECT_EQ(danger, 0) << "the danger cover is off up to level 5";
  EXPECT_EQ(sides, 0);
  BuildTrack(10, 20000);
  sideObjects(danger, sides, tunnels);
  EXPECT_EQ(sides, 0) << "no side blocks up to level 10";
  BuildTrack(30, 20000);
  sideObjects(danger, sides, tunnels);
  // The half is an integer division, so with 41 tunnels at least 21 must have a side block.
  EXPECT_GT(sides, tunnels / 2) << "at level 30 v is at least 50: most tunnels have a side block";
}

TEST_F(GeneratorTest, ThemeFourPlacesItsFloatingShapesAndNoStartColumns) {
  LoadRun();
  // The theme has to be set before Reset, since Reset is what places or leaves out the start
  // columns.
  Progress().values.themeIndex = 4;
  Pools()->Clear();
  Driver()->Reset();
  EXPECT_EQ(Live(Pools()->decoration1), 0) << "no start decorations";
  Driver()->UpdateComponents();
  EXPECT_EQ(Live(Pools()->decoration1), 0);
  const int shapes = Live(Pools()->decoration2) + Live(Pools()->decoration3) + Live(Pools()->decoration4) +
                     Live(Pools()->decoration5);
  // Rows 45 apart reaching 100 past the cursor, four shapes a side.
  const int rows = static_cast<int>(std::ceil((std::trunc(Plates()->position.z) + 100) / 45));
  // For a cursor at z = 1000.7 the rows are (1000 + 100) / 45 = 24.4, rounded up to 25, which
  // makes 200 shapes. The sum runs over four pools because the shapes are spread among them.
  EXPECT_EQ(shapes, rows * 8);
  Progress().values.themeIndex = 0;
  Pools()->Clear();
  Driver()->Reset();
  EXPECT_GT(Live(Pools()->decoration1), 0) << "themes 0 to 3 start with side columns";
}

TEST_F(GeneratorTest, EndlessRunsPastScore1500BuildLongTunnelsWithDangerBlocks) {
  BuildTrack(3, 5000, true);
  EXPECT_EQ(Live(Pools()->tunnelLongLong), 0);
  // The score is set just above the limit instead of being played for. The track is then rebuilt
  // by hand, because BuildTrack would load the scene again and reset the counter.
  Progress().values.score.current = 1501;
  Pools()->Clear();
  Driver()->Reset();
  Driver()->UpdateComponents();
  EXPECT_GT(Live(Pools()->tunnelLongLong), 0);
  // A lower bound of eight blocks for each long tunnel; more are allowed.
  EXPECT_GE(Live(Pools()->dangerBlock), 8 * Live(Pools()->tunnelLongLong));
}

}  // namespace run_tests
