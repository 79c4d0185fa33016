// Run missions: generation rules, progress, storage and descriptions.
#include <gtest/gtest.h>

#include <set>

#include "data/mission.h"
#include "data/task_biz.h"
#include "framework/storage.h"
#include "tests/data/progress/fake_app.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quarno::Mission;
using Quarno::MissionBehaviour;
using Quarno::MissionState;
using Quarno::MissionType;

class MissionTest : public testing_support::EngineTest {
 protected:
  data_tests::FakeApp app;
};

TEST_F(MissionTest, NeverRepeatsTheTypeOfTheTwoBefore) {
  std::set<MissionType> firstTypes;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    engine::Random::Seed(seed);
    Quarno::Storage::Clear();
    MissionType before2 = MissionType::NONE, before1 = MissionType::NONE;
    for (int index = 1; index <= 25; ++index) {
      const Mission m(index);
      ASSERT_NE(m.type, before1) << "seed " << seed << " mission " << index;
      ASSERT_NE(m.type, before2) << "seed " << seed << " mission " << index;
      if (index == 1) firstTypes.insert(m.type);
      before2 = before1;
      before1 = m.type;
    }
  }
  EXPECT_GE(firstTypes.size(), 3u);  // the first mission may be of any type
}

TEST_F(MissionTest, EarlyMissionsHaveEasyPlainTargets) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    engine::Random::Seed(seed);
    Quarno::Storage::Clear();
    for (int index = 1; index <= 6; ++index) {
      const Mission m(index);
      SCOPED_TRACE("seed " + std::to_string(seed) + " mission " + std::to_string(index));
      EXPECT_EQ(m.behaviour, MissionBehaviour::PROGRESSIVE);
      EXPECT_EQ(m.state, MissionState::NORMAL);
      EXPECT_EQ(m.values.games, 0);
      EXPECT_TRUE(m.values.currency >= 20 && m.values.currency <= 50 && m.values.currency % 10 == 0);
      const int c = m.values.complete;
      switch (m.type) {
        case MissionType::GAMES: EXPECT_EQ(c, 2); break;
        case MissionType::CURRENCY: EXPECT_TRUE(c == 10 || c == 20) << c; break;
        case MissionType::SCORE: EXPECT_TRUE(c == 1000 || c == 2000) << c; break;
        case MissionType::JUMP: EXPECT_TRUE(c >= 10 && c <= 20) << c; break;
        case MissionType::BOOST: EXPECT_TRUE(c >= 5 && c <= 20) << c; break;
        default: ADD_FAILURE() << "no type";
      }
    }
  }
}

TEST_F(MissionTest, LaterMissionsUseBothForms) {
  std::set<MissionBehaviour> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    Quarno::Storage::Clear();
    const Mission m(9);
    seen.insert(m.behaviour);
    if (m.behaviour == MissionBehaviour::GAMES) {
      EXPECT_NE(m.type, MissionType::GAMES);
      EXPECT_TRUE(m.values.games >= 1 && m.values.games <= 5);
    }
    if (m.type == MissionType::GAMES) {
      EXPECT_TRUE(m.values.complete >= 2 && m.values.complete <= 6);
    }
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MissionTest, StoredMissionIsReadBackNotDrawnAgain) {
  const Mission first(5);
  engine::Random::Seed(999);
  const Mission second(5);
  EXPECT_EQ(second.type, first.type);
  EXPECT_EQ(second.values.complete, first.values.complete);
  EXPECT_EQ(second.values.currency, first.values.currency);
  EXPECT_EQ(Quarno::Storage::GetInt("missions.5"), 1);
  EXPECT_EQ(Quarno::Storage::GetInt("missions.5.type"), static_cast<int>(first.type));
}

TEST_F(MissionTest, ProgressCompletesAtTheTargetAndOnlyOnce) {
  Mission m(1);
  m.type = MissionType::SCORE;
  m.values.complete = 1000;
  m.values.start = 0;
  m.AddJump(5000);
  EXPECT_EQ(m.state, MissionState::NORMAL);
  for (int i = 0; i < 999; ++i) m.AddScore(1);
  EXPECT_EQ(m.state, MissionState::NORMAL);
  m.AddScore(1);
  EXPECT_EQ(m.state, MissionState::COMPLETE);
  EXPECT_EQ(app.Count("OnMissionComplete"), 1);
  EXPECT_EQ(m.values.start, 1000);  // banked and saved on completion
  EXPECT_EQ(Quarno::Storage::GetInt("missions.1.values.start"), 1000);
  EXPECT_EQ(Quarno::Storage::GetInt("missions.1.state"), 2);
  m.AddScore(10);
  EXPECT_EQ(m.values.current, 0);
  EXPECT_EQ(app.Count("OnMissionComplete"), 1);

  Mission games(2);
  games.type = MissionType::GAMES;
  games.values.complete = 2;
  games.OnGame();
  EXPECT_EQ(games.state, MissionState::NORMAL);
  games.OnGame();  // a revive's continuation enters GAME again and counts
  EXPECT_EQ(games.state, MissionState::COMPLETE);
}

TEST_F(MissionTest, Descriptions) {
  struct Case {
    MissionType type;
    MissionBehaviour behaviour;
    int complete, games, plays;
    MissionState state;
    const char* text;
  };
  using B = MissionBehaviour;
  using T = MissionType;
  const MissionState N = MissionState::NORMAL, C = MissionState::COMPLETE;
  const Case cases[] = {
      {T::CURRENCY, B::GAMES, 5, 1, 0, N, "COLLECT 5 GEMS IN 1 GAME"},
      {T::CURRENCY, B::GAMES, 15, 3, 0, N, "COLLECT 15 GEMS IN 3 GAMES"},
      {T::CURRENCY, B::PROGRESSIVE, 20, 0, 0, N, "COLLECT 20 GEMS"},
      {T::SCORE, B::GAMES, 4000, 2, 1, N, "GET 4000 POINTS (1 GAME LEFT)"},
      {T::SCORE, B::GAMES, 4000, 3, 1, C, "GET 4000 POINTS IN 3 GAMES"},
      {T::JUMP, B::GAMES, 90, 3, 1, N, "JUMP 90 TIMES (2 GAMES LEFT)"},
      {T::JUMP, B::PROGRESSIVE, 12, 0, 0, N, "JUMP 12 TIMES"},
      {T::BOOST, B::GAMES, 20, 2, 0, N, "TAKE BOOST 20 TIMES IN 2 GAMES"},
      {T::GAMES, B::GAMES, 3, 2, 1, N, "PLAY 3 GAMES"},
      {T::GAMES, B::NONE, 2, 0, 0, N, "PLAY 2 GAMES"},
      {T::SCORE, B::ONCE, 1000, 0, 0, N, ""},
      {T::NONE, B::PROGRESSIVE, 1000, 0, 0, N, ""},
  };
  Mission m(1);
  for (const Case& c : cases) {
    m.type = c.type;
    m.behaviour = c.behaviour;
    m.values.complete = c.complete;
    m.values.games = c.games;
    m.values.plays = c.plays;
    m.state = c.state;
    EXPECT_EQ(m.GetDescription(), c.text);
  }
}

}  // namespace
