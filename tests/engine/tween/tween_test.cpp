// Single tweens: start values, relative and blendable moves, loops, time, control and handles.
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;

constexpr float kFrame = 1.0f / 64;  // exact in binary, so frame counts add up to whole seconds

// Advances `m` by `seconds` in frames of kFrame.
void RunFor(TweenManager& m, float seconds) {
  const int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) m.Update(kFrame, kFrame);
}

class TweenTest : public ::testing::Test {
 protected:
  Tween Linear(float end, float duration) {
    return tweens.To([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
  }
  TweenManager tweens;
  float x = 0.0f;
};

TEST_F(TweenTest, ReachesItsTargetThenReleasesAndReadsInactive) {
  int completes = 0, kills = 0;
  Tween t = Linear(10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsPlaying());
  RunFor(tweens, 0.5f);
  EXPECT_FLOAT_EQ(x, 5.0f);
  RunFor(tweens, 0.5f);
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  RunFor(tweens, 1.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
  tweens.To([this] { return x; }, [this](float v) { x = v; }, 8.0f, 1.0f);
  RunFor(tweens, 0.5f);
  EXPECT_FLOAT_EQ(x, 6.0f);
  tweens.SetDefaultEase(Ease::InQuad);
  float y = 0;
  tweens.To([&] { return y; }, [&](float v) { y = v; }, 8.0f, 1.0f);
  RunFor(tweens, 0.5f);
  EXPECT_FLOAT_EQ(y, 2.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  Linear(10.0f, 1.0f).SetDelay(0.5f);
  RunFor(tweens, 0.25f);
  x = 4.0f;  // moved by something else while the tween waits
  RunFor(tweens, 0.25f);
  EXPECT_FLOAT_EQ(x, 4.0f);
  RunFor(tweens, 0.5f);
  EXPECT_FLOAT_EQ(x, 7.0f);
}

TEST_F(TweenTest, RelativeAddsToTheStartValue) {
  x = 3.0f;
  Linear(2.0f, 1.0f).SetRelative();
  RunFor(tweens, 1.0f);
  EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST_F(TweenTest, BlendableRelativeMovesAddUp) {
  glm::vec3 p(1.0f, 0.0f, 0.0f);
  auto get = [&] { return p; };
  auto set = [&](glm::vec3 v) { p = v; };
  tweens.To(get, set, glm::vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetBlendable();
  tweens.To(get, set, glm::vec3(4, 2, 0), 2.0f).SetEase(Ease::Linear).SetBlendable();
  RunFor(tweens, 0.5f);
  EXPECT_NEAR(p.x, 1 + 5 + 1, 1e-5);
  p.x += 100;  // an outside change survives: blendable tweens only add their deltas
  RunFor(tweens, 0.5f);
  EXPECT_NEAR(p.x, 101 + 10 + 2, 1e-4);
  RunFor(tweens, 1.0f);
  EXPECT_NEAR(p.x, 101 + 10 + 4, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-5);
}

// Tweens through plain functions of an object play like closure tweens; without a getter the setter gets each
// step's change, and the tween stays blendable whatever is asked later.
TEST_F(TweenTest, PlainFunctionTweensAndChangeOnlySetters) {
  struct Box {
    glm::vec3 p{1, 0, 0};
    float total = 0;
  } box;
  auto get = +[](const void* o) { return static_cast<const Box*>(o)->p; };
  auto set = +[](void* o, glm::vec3 v) { static_cast<Box*>(o)->p = v; };
  tweens.To(&box, get, set, glm::vec3(3, 0, 0), 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  auto add = +[](void* o, float change) { static_cast<Box*>(o)->total += change; };
  Tween changes = tweens.To(&box, TweenManager::Getter<float>{}, add, 8.0f, 1.0f).SetEase(Ease::Linear);
  changes.SetBlendable(false).SetRelative(false).SetLoops(2, LoopType::Incremental);
  RunFor(tweens, 0.5f);
  EXPECT_NEAR(box.p.x, 2, 1e-5);
  EXPECT_NEAR(box.total, 4, 1e-5);
  RunFor(tweens, 1.0f);
  EXPECT_NEAR(box.p.x, 2, 1e-5) << "on its way back";
  EXPECT_NEAR(box.total, 12, 1e-4);
  RunFor(tweens, 1.0f);
  EXPECT_NEAR(box.p.x, 1, 1e-5);
  EXPECT_NEAR(box.total, 16, 1e-4);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, LoopTypes) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float at[3];         // seconds
    float expected[3];   // value at each
    bool activeAfter;
    int stepCompletes;
  };
  const Case cases[] = {
      {"restart", 3, LoopType::Restart, {0.5f, 1.5f, 3.0f}, {5, 5, 10}, false, 3},
      {"yoyo", 2, LoopType::Yoyo, {0.5f, 1.25f, 2.0f}, {5, 7.5f, 0}, false, 2},
      {"incremental", 3, LoopType::Incremental, {0.5f, 1.5f, 3.0f}, {5, 15, 30}, false, 3},
      {"for ever", -1, LoopType::Restart, {0.5f, 1.5f, 100.25f}, {5, 5, 2.5f}, true, 100},
  };
  for (const Case& c : cases) {
    TweenManager m;
    float v = 0;
    int steps = 0;
    const Tween t = m.To([&] { return v; }, [&](float n) { v = n; }, 10.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .SetLoops(c.loops, c.type)
                        .OnStepComplete([&] { ++steps; });
    float clock = 0;
    for (int i = 0; i < 3; ++i) {
      RunFor(m, c.at[i] - clock);
      clock = c.at[i];
      EXPECT_NEAR(v, c.expected[i], 1e-4) << c.name << " at " << clock;
    }
    EXPECT_EQ(t.IsActive(), c.activeAfter) << c.name;
    EXPECT_EQ(steps, c.stepCompletes) << c.name;
  }
}

TEST_F(TweenTest, TimeScaleTenFinishesTenTimesSooner) {
  auto framesToFinish = [](float scale) {
    TweenManager m;
    float v = 0;
    const Tween t = m.To([&] { return v; }, [&](float n) { v = n; }, 1.0f, 1.0f).SetTimeScale(scale);
    int frames = 0;
    while (t.IsActive() && frames < 1000) {
      m.Update(1.0f / 128, 1.0f / 128);
      ++frames;
    }
    return frames;
  };
  EXPECT_EQ(framesToFinish(1.0f), 128);
  EXPECT_EQ(framesToFinish(10.0f), 13);  // 12.8 frames of work
}

TEST_F(TweenTest, UnscaledTimeIgnoresTheScaledClock) {
  float y = 0;
  Linear(10.0f, 1.0f);
  tweens.To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
  for (int i = 0; i < 32; ++i) tweens.Update(0.0f, kFrame);  // the game is paused
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FLOAT_EQ(y, 5.0f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Tween t = Linear(10.0f, 1.0f);
  RunFor(tweens, 0.25f);
  t.Pause();
  RunFor(tweens, 1.0f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  RunFor(tweens, 0.5f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, CompleteAndKill) {
  struct Case {
    const char* name;
    std::function<void(Tween&)> action;
    float value;
    int completes, kills;
  };
  const Case cases[] = {
      {"Complete", [](Tween& t) { t.Complete(); }, 10, 1, 1},
      {"Kill", [](Tween& t) { t.Kill(); }, 2.5f, 0, 1},
      {"Kill completing", [](Tween& t) { t.Kill(true); }, 10, 1, 1},
  };
  for (const Case& c : cases) {
    TweenManager m;
    float v = 0;
    int completes = 0, kills = 0;
    Tween t = m.To([&] { return v; }, [&](float n) { v = n; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    RunFor(m, 0.25f);
    c.action(t);
    EXPECT_FLOAT_EQ(v, c.value) << c.name;
    EXPECT_FALSE(t.IsActive()) << c.name;
    RunFor(m, 1.0f);
    EXPECT_FLOAT_EQ(v, c.value) << c.name;
    EXPECT_EQ(completes, c.completes) << c.name;
    EXPECT_EQ(kills, c.kills) << c.name;
    // A second call on the stale handle does nothing.
    c.action(t);
    EXPECT_EQ(kills, c.kills) << c.name;
  }
}

TEST_F(TweenTest, CompletingAnEndlessLoopEndsItsCurrentCycle) {
  int completes = 0;
  Tween t = Linear(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  RunFor(tweens, 1.5f);  // on the way back
  t.Complete();
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
  Tween old = Linear(10.0f, 1.0f);
  old.Kill();
  RunFor(tweens, kFrame);  // releases the slot
  Tween fresh = Linear(20.0f, 1.0f);
  old.Pause().SetTimeScale(0.0f).SetLoops(5);
  old.Kill();
  EXPECT_FALSE(old.IsActive());
  EXPECT_NE(old, fresh);
  RunFor(tweens, 1.0f);
  EXPECT_FLOAT_EQ(x, 20.0f);
  EXPECT_FALSE(Tween().IsActive());
  Tween().Kill();
}

TEST_F(TweenTest, KillAllByTargetOrId) {
  int a = 0, b = 0;
  float y = 0;
  Linear(10.0f, 1.0f).SetTarget(&a);
  tweens.To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1.0f).SetTarget(&a).SetId("pulse");
  Tween other = Linear(5.0f, 1.0f).SetTarget(&b).SetId("pulse");
  EXPECT_EQ(tweens.KillByTarget(&a), 2);
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(tweens.KillById("pulse", true), 1);
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_EQ(tweens.KillByTarget(&a), 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetFollowsRetargetsEndsAndSequences) {
  int a = 0, b = 0;
  Tween moved = Linear(10.0f, 1.0f).SetTarget(&a);
  moved.SetTarget(&b);  // no longer a's
  EXPECT_EQ(tweens.KillByTarget(&a), 0);
  EXPECT_TRUE(moved.IsActive());
  Linear(10.0f, 0.5f).SetTarget(&a);
  RunFor(tweens, 0.6f);  // ended on its own
  EXPECT_EQ(tweens.KillByTarget(&a), 0);
  engine::Sequence seq = tweens.NewSequence();
  seq.Append(Linear(10.0f, 1.0f).SetTarget(&a));  // nested: only its sequence is killed by target
  seq.SetTarget(&a);
  EXPECT_EQ(tweens.KillByTarget(&a), 1);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(tweens.KillByTarget(&a), 0);
  EXPECT_EQ(tweens.KillByTarget(&b, true), 1);
  EXPECT_FALSE(moved.IsActive());
}

TEST_F(TweenTest, DeadLinkKillsSilently) {
  bool ownerAlive = true;
  int kills = 0, completes = 0;
  Tween t = Linear(10.0f, 1.0f)
                .SetLink([&] { return ownerAlive; })
                .OnKill([&] { ++kills; })
                .OnComplete([&] { ++completes; });
  RunFor(tweens, 0.25f);
  ownerAlive = false;
  x = -1.0f;
  RunFor(tweens, 1.0f);
  EXPECT_FLOAT_EQ(x, -1.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(kills + completes, 0);
}

TEST_F(TweenTest, ALinkToAnEngineObjectEndsWithTheObject) {
  auto* owner = engine::GameObject::Create("owner");
  int kills = 0;
  engine::Sequence s = tweens.NewSequence().SetLink(*owner).OnKill([&] { ++kills; });
  s.Append(Linear(10.0f, 1.0f));
  Tween both = Linear(10.0f, 1.0f).SetLink(*owner).SetLink([] { return true; });
  RunFor(tweens, 0.25f);
  ASSERT_TRUE(s.IsActive());
  engine::Destroy(owner);
  x = -1.0f;
  RunFor(tweens, 1.0f);
  EXPECT_FLOAT_EQ(x, -1.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(both.IsActive()) << "the object check holds beside a function link";
  EXPECT_EQ(kills, 0);
}

TEST_F(TweenTest, CallbacksMayBuildAndKillTweens) {
  float y = 0;
  Tween victim = tweens.To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
  Linear(10.0f, 0.5f).OnComplete([&] {
    victim.Kill();
    Linear(20.0f, 0.5f);  // plays from the next update
  });
  int updates = 0;
  Tween suicidal;
  suicidal = tweens.Value(0, 1, 1, [](float) {}).OnUpdate([&] {
    ++updates;
    suicidal.Kill();
  });
  RunFor(tweens, 0.5f);
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_FALSE(victim.IsActive());
  const float yAtKill = y;
  RunFor(tweens, 0.5f);
  EXPECT_FLOAT_EQ(y, yAtKill);
  EXPECT_NEAR(x, 20.0f, 1e-4);
  EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, QuaternionTakesTheShorterArc) {
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  for (const glm::quat end : {quarter, -quarter}) {
    TweenManager m;
    glm::quat q(1, 0, 0, 0);
    m.To([&] { return q; }, [&](glm::quat v) { q = v; }, end, 1.0f).SetEase(Ease::Linear);
    RunFor(m, 0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0f, 1e-3);
  }
}

TEST_F(TweenTest, ValueTweenHandsNumbersToItsCallback) {
  float seen = 0;
  tweens.Value(2.0f, 4.0f, 1.0f, [&](float v) { seen = v; }).SetEase(Ease::Linear);
  RunFor(tweens, 0.5f);
  EXPECT_FLOAT_EQ(seen, 3.0f);
}

TEST(TweenDefaultManager, ResetAllDropsEverythingWithoutCallbacks) {
  TweenManager& m = TweenManager::Default();
  m.ResetAll();
  float v = 0;
  int kills = 0;
  Tween t = m.To([&] { return v; }, [&](float n) { v = n; }, 1.0f, 1.0f).OnKill([&] { ++kills; });
  m.NewSequence().Append(m.To([&] { return v; }, [&](float n) { v = n; }, 2.0f, 1.0f));
  m.ResetAll();
  m.Update(1.0f, 1.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(kills, 0);
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_EQ(m.ActiveCount(), 0u);
}

}  // namespace
