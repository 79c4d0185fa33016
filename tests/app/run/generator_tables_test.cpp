// The plate generator's tables: each choice row drawn 10,000 times against its weights (counts out of the
// 101 outcomes of a draw from 0 to 100), the exact row edges, and the level rules at their edges.
#include <gtest/gtest.h>

#include <map>

#include "app/run/plate_generator.h"
#include "engine/time/random.h"
#include "framework/math.h"

namespace {

using Quarno::Math;
using Quarno::Application::Generators::PieceChoice;
using Plate = Quarno::Application::Generators::Plate;

// At this many draws the standard deviation of a share is at most 0.5 points, so the tolerance of
// 2.0 used below is at least four of them.
constexpr int kDraws = 10000;

// Shares in percent of each outcome over kDraws draws of a in 0..100.
template <class F>
std::map<int, double> Shares(F&& pick) {
  std::map<int, int> counts;
  // Both ends of the range can be drawn, which makes 101 outcomes, not 100. An outcome that never
  // comes up gets no entry in the map.
  for (int i = 0; i < kDraws; ++i) ++counts[pick(Math::Random(0, 100))];
  std::map<int, double> shares;
  for (auto [k, n] : counts) shares[k] = 100.0 * n / kDraws;
  return shares;
}

void ExpectShares(const std::map<int, double>& got, const std::map<int, int>& weightsOf101, const char* row) {
  int total = 0;
  for (auto [k, w] : weightsOf101) total += w;
  // Guards the expected table itself: a row that doesn't add up to 101 has a mistyped weight, and
  // comparing shares with it would mean nothing.
  ASSERT_EQ(total, 101) << row;
  for (auto [k, w] : weightsOf101) {
    const double want = 100.0 * w / 101;
    // An outcome that was never drawn counts as a share of 0, so it fails through the tolerance
    // instead of throwing from at().
    const double share = got.count(k) ? got.at(k) : 0.0;
    EXPECT_NEAR(share, want, 2.0) << row << " outcome " << k;
  }
  // The loop above looks only at the expected outcomes. This one catches a stray outcome even if
  // it was drawn just once in 10,000.
  for (auto [k, s] : got) EXPECT_TRUE(weightsOf101.count(k)) << row << " drew the outcome " << k << " it never gives";
}

// Makes the scoped enum usable as an int key in the share maps, and lets a failed comparison print
// a plain number.
int C(PieceChoice c) { return static_cast<int>(c); }
const int T = C(PieceChoice::TUNNEL), S = C(PieceChoice::SLOPE), SP = C(PieceChoice::SLOPE_OR_PLATES),
          D = C(PieceChoice::DISKS), P = C(PieceChoice::PLATES);

TEST(PlateGeneratorTables, EachChoiceRowDrawsItsWeights) {
  // The fixed seed makes the draws repeat from run to run. The rows take their draws from one
  // random sequence in turn, so adding or moving a row changes what the later ones get.
  engine::Random::Seed(7);
  // The flags tell what the piece before was; no row sets tunnel and slope together. A weight is
  // the number of draws out of 101 that give the outcome: 15 means 15 / 101, or 14.9 percent.
  struct Row {
    const char* name;
    bool hard, tunnel, slope;
    std::map<int, int> weights;
  } rows[] = {
      {"normal after a tunnel", false, true, false, {{T, 15}, {D, 16}, {P, 70}}},
      {"normal after a slope", false, false, true, {{T, 20}, {SP, 20}, {D, 16}, {P, 45}}},
      {"normal otherwise", false, false, false, {{T, 15}, {S, 30}, {D, 11}, {P, 45}}},
      {"hard after a tunnel", true, true, false, {{T, 20}, {S, 25}, {D, 15}, {P, 41}}},
      {"hard after a slope", true, false, true, {{T, 35}, {SP, 15}, {D, 16}, {P, 35}}},
      {"hard otherwise", true, false, false, {{T, 25}, {S, 30}, {D, 5}, {P, 41}}},
  };
  for (const Row& r : rows)
    ExpectShares(Shares([&](int a) { return C(Plate::Choose(a, r.hard, r.tunnel, r.slope)); }), r.weights, r.name);
}

// An edge moved by one draw shifts a share by about 1 point, which the tolerance of the test above
// lets through, so the edges are checked exactly here. The rows must agree with its weights: in
// normal after a tunnel, 0 to 14 gives 15 tunnels, 15 to 84 gives 70 plates and 85 to 100 gives 16
// disks, 101 in all.
TEST(PlateGeneratorTables, ChoiceRowsChangeAtTheirEdges) {
  struct Case {
    int a;
    bool hard, tunnel, slope;
    PieceChoice want;
  } cases[] = {
      {14, false, true, false, PieceChoice::TUNNEL},  {15, false, true, false, PieceChoice::PLATES},
      {84, false, true, false, PieceChoice::PLATES},  {85, false, true, false, PieceChoice::DISKS},
      {19, false, false, true, PieceChoice::TUNNEL},  {20, false, false, true, PieceChoice::SLOPE_OR_PLATES},
      {39, false, false, true, PieceChoice::SLOPE_OR_PLATES}, {40, false, false, true, PieceChoice::PLATES},
      {44, false, false, false, PieceChoice::SLOPE},  {45, false, false, false, PieceChoice::PLATES},
      {89, false, false, false, PieceChoice::PLATES}, {90, false, false, false, PieceChoice::DISKS},
      {44, true, true, false, PieceChoice::SLOPE},    {45, true, true, false, PieceChoice::DISKS},
      {59, true, true, false, PieceChoice::DISKS},    {60, true, true, false, PieceChoice::PLATES},
      {34, true, false, true, PieceChoice::TUNNEL},   {35, true, false, true, PieceChoice::SLOPE_OR_PLATES},
      {49, true, false, true, PieceChoice::SLOPE_OR_PLATES}, {50, true, false, true, PieceChoice::PLATES},
      {24, true, false, false, PieceChoice::TUNNEL},  {25, true, false, false, PieceChoice::SLOPE},
      {54, true, false, false, PieceChoice::SLOPE},   {55, true, false, false, PieceChoice::DISKS},
      {59, true, false, false, PieceChoice::DISKS},   {60, true, false, false, PieceChoice::PLATES},
  };
  for (const Case& c : cases)
    EXPECT_EQ(C(Plate::Choose(c.a, c.hard, c.tunnel, c.slope)), C(c.want))
        << "a " << c.a << (c.hard ? " hard" : " normal") << (c.tunnel ? " after a tunnel" : c.slope ? " after a slope" : "");
}

TEST(PlateGeneratorTables, DiskKindsDrawTheirWeightsByLevel) {
  engine::Random::Seed(11);
  // 0 circle, 1 diamond, 2 triangle, 3 mixed.
  ExpectShares(Shares([](int a) { return Plate::DiskKind(7, a); }), {{0, 36}, {1, 20}, {2, 20}, {3, 25}}, "level 7");
  // The same weights as at level 7: the fourth kind doesn't grow more frequent by level 30.
  ExpectShares(Shares([](int a) { return Plate::DiskKind(30, a); }), {{0, 36}, {1, 20}, {2, 20}, {3, 25}}, "level 30");
  ExpectShares(Shares([](int a) { return Plate::DiskKind(5, a); }), {{0, 41}, {1, 30}, {2, 30}}, "level 5");
  ExpectShares(Shares([](int a) { return Plate::DiskKind(6, a); }), {{0, 41}, {1, 30}, {2, 30}}, "level 6");
  ExpectShares(Shares([](int a) { return Plate::DiskKind(4, a); }), {{0, 61}, {1, 40}}, "level 4");
  // One outcome takes all 101 draws, so a single diamond or triangle at this level fails the test.
  ExpectShares(Shares([](int a) { return Plate::DiskKind(3, a); }), {{0, 101}}, "level 3");
  // The weights leave out 3, so a disk inside a mixed group can't itself be drawn as mixed.
  ExpectShares(Shares([](int r) { return Plate::MixedDiskKind(r); }), {{0, 40}, {1, 30}, {2, 31}}, "a mixed group's disk");
}

TEST(PlateGeneratorTables, ProbablyHoldsItsShareOf101) {
  engine::Random::Seed(5);
  // The chance is p out of 101, slightly under p percent: Probably(50) is expected to hold in 49.5
  // percent of the draws.
  for (int p : {10, 20, 30, 40, 50}) {
    int n = 0;
    for (int i = 0; i < kDraws; ++i) n += Math::Probably(p) ? 1 : 0;
    EXPECT_NEAR(100.0 * n / kDraws, 100.0 * p / 101, 2.0) << "Probably(" << p << ")";
  }
}

TEST(PlateGeneratorTables, LevelRulesAtTheirEdges) {
  // Thin slopes narrow by 0.02 a level down to 0.6, reached at level 21.
  EXPECT_FLOAT_EQ(Plate::ThinSlopeScale(1), 1.0f);
  // 19 steps of 0.02 below 1 leave 0.62. At level 40 the same rule would give 0.22, so the check
  // there proves the floor.
  EXPECT_FLOAT_EQ(Plate::ThinSlopeScale(20), 0.62f);
  EXPECT_FLOAT_EQ(Plate::ThinSlopeScale(21), 0.6f);
  EXPECT_FLOAT_EQ(Plate::ThinSlopeScale(40), 0.6f);
  // The first plate's speed by chain length, with the build count capped at 100.
  EXPECT_DOUBLE_EQ(Plate::ChainSpeed(1, 10), 38);
  // Each longer chain adds less speed: 10, then 9, then 5.
  EXPECT_DOUBLE_EQ(Plate::ChainSpeed(2, 10), 48);
  EXPECT_DOUBLE_EQ(Plate::ChainSpeed(3, 10), 57);
  EXPECT_DOUBLE_EQ(Plate::ChainSpeed(4, 10), 62);
  // Compares two calls instead of a literal: a build count of 250 must give exactly what 100
  // gives.
  EXPECT_DOUBLE_EQ(Plate::ChainSpeed(4, 100), Plate::ChainSpeed(4, 250));
  // Disk kinds change at levels 4, 5 and 7.
  EXPECT_EQ(Plate::DiskKind(3, 100), 0);
  // The circles take the draws 0 to 60 at level 4, so 61 is the first that gives a diamond.
  EXPECT_EQ(Plate::DiskKind(4, 61), 1);
  // The highest draw gives 1 although level 6 also has kind 2, so the ranges don't follow the
  // order of the kind numbers.
  EXPECT_EQ(Plate::DiskKind(6, 100), 1);
  EXPECT_EQ(Plate::DiskKind(7, 100), 3);
}

}  // namespace
