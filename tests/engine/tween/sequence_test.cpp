// Sequences: steps in order, placement, loops, names, and callbacks that change the tween set.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;

constexpr float kFrame = 1.0f / 64;

void RunFor(TweenManager& m, float seconds) {
  const int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) m.Update(kFrame, kFrame);
}

class SequenceTest : public ::testing::Test {
 protected:
  // A linear tween of `v` to `end`.
  Tween Move(float& v, float end, float duration) {
    return tweens.To([&v] { return v; }, [&v](float n) { v = n; }, end, duration).SetEase(Ease::Linear);
  }
  TweenManager tweens;
  float x = 0, y = 0, z = 0;
  float clock = 0;
  std::vector<float> calls;  // clock at each callback
  // Runs frames, keeping `clock` at the time the current frame reaches.
  void Advance(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      clock += kFrame;
      tweens.Update(kFrame, kFrame);
    }
  }
};

TEST_F(SequenceTest, StepsPlayInOrderAndReadTheirStartWhenReached) {
  int completes = 0;
  Sequence s = tweens.NewSequence();
  s.Append(Move(x, 10, 1))
      .AppendInterval(0.5f)
      .AppendCallback([&] { calls.push_back(clock); })
      .Append(Move(x, 20, 1))
      .OnComplete([&] { ++completes; });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
  Advance(0.75f);
  EXPECT_FLOAT_EQ(x, 10);  // in the interval
  Advance(0.75f);
  EXPECT_FLOAT_EQ(x, 15);  // the second move started from 10, not from the 0 it saw when built
  Advance(0.5f);
  EXPECT_FLOAT_EQ(x, 20);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(completes, 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FLOAT_EQ(calls[0], 1.5f);
}

TEST_F(SequenceTest, JoinAndInsertPlaySideBySide) {
  Sequence s = tweens.NewSequence();
  s.Append(Move(x, 10, 1)).Join(Move(y, 10, 2)).Insert(0.5f, Move(z, 10, 1)).InsertCallback(0.25f, [&] {
    calls.push_back(clock);
  });
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 5);
  EXPECT_FLOAT_EQ(z, 5);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FLOAT_EQ(calls[0], 0.25f);
}

TEST_F(SequenceTest, LoopTypes) {
  struct Case {
    const char* name;
    LoopType type;
    float mid, end;  // x at 1.5 s and after the two cycles
  };
  const Case cases[] = {
      {"restart", LoopType::Restart, 5, 10},
      {"yoyo", LoopType::Yoyo, 5, 0},
      {"incremental", LoopType::Incremental, 15, 20},
  };
  for (const Case& c : cases) {
    TweenManager m;
    float v = 0;
    int steps = 0, atStart = 0;
    Sequence s = m.NewSequence();
    s.AppendCallback([&] { ++atStart; })
        .Append(m.To([&] { return v; }, [&](float n) { v = n; }, 10.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; });
    RunFor(m, 1.5f);
    EXPECT_NEAR(v, c.mid, 1e-4) << c.name;
    RunFor(m, 0.5f);
    EXPECT_NEAR(v, c.end, 1e-4) << c.name;
    EXPECT_FALSE(s.IsActive()) << c.name;
    EXPECT_EQ(steps, 2) << c.name;
    EXPECT_EQ(atStart, 2) << c.name;
  }
}

// A looping yoyo of tweens with callbacks between them, checked at every frame (the frames that stay inside one
// tween take a shorter path than those that cross a step), through a time-scale change and a pause.
TEST_F(SequenceTest, YoyoOfStepsAndCallbacksFrameByFrame) {
  int between = 0;
  Sequence s = tweens.NewSequence();
  s.Append(Move(x, 10, 1))
      .AppendCallback([&] { ++between; })
      .Append(Move(x, 20, 1))
      .AppendCallback([&] { ++between; })
      .Append(Move(x, 30, 1))
      .SetLoops(4, LoopType::Yoyo);
  double played = 0;  // the sequence's own time
  for (int frame = 1; frame <= 16 * 64; ++frame) {
    if (frame == 2 * 64) s.SetTimeScale(2.0f);
    if (frame == 3 * 64) s.Pause();
    if (frame == 3 * 64 + 10) s.Play();
    if (s.IsPlaying()) played = std::min(played + kFrame * s.TimeScale(), 12.0);
    tweens.Update(kFrame, kFrame);
    const int cycle = std::min(static_cast<int>(played / 3), 3);
    const double local = played - 3.0 * cycle;
    const double expected = 10 * (cycle % 2 ? 3 - local : local);
    ASSERT_NEAR(x, expected, 1e-3) << "frame " << frame;
  }
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(between, 8) << "each callback once per pass, either way";
}

// Tweens of three fields back to back (no callback between), looped, checked at every frame against the
// closed form: frames that hand over from one tween to the next must end the first exactly and start the second
// where it should be, played forwards and back, at frame lengths that land inside a step or skip one.
TEST(SequenceHandOver, NeighbouringTweensEndAndStartExactlyAtEveryFrameLength) {
  const double lengths[] = {0.25, 0.3, 0.2};
  const double cycleLength = 0.75;
  for (const LoopType type : {LoopType::Yoyo, LoopType::Restart}) {
    for (const float frame : {1.0f / 64, 1.0f / 60, 0.07f, 0.4f}) {
      TweenManager m;
      float v[3] = {0, 0, 0};
      Sequence s = m.NewSequence();
      for (int i = 0; i < 3; ++i) {
        float* f = &v[i];
        s.Append(m.To([f] { return *f; }, [f](float n) { *f = n; }, 1.0f, static_cast<float>(lengths[i]))
                     .SetEase(Ease::Linear));
      }
      s.SetLoops(4, type);
      double played = 0;
      for (int n = 1; played < 4 * cycleLength + 0.5; ++n) {
        m.Update(frame, frame);
        played += frame;
        const double t = std::min(played, 4 * cycleLength);
        const int cycle = std::min(static_cast<int>(t / cycleLength), 3);
        double local = t - cycle * cycleLength;
        if (type == LoopType::Yoyo && cycle % 2) local = cycleLength - local;
        double start = 0;
        for (int i = 0; i < 3; ++i) {
          const double expected = std::clamp((local - start) / lengths[i], 0.0, 1.0);
          ASSERT_NEAR(v[i], expected, 2e-4) << (type == LoopType::Yoyo ? "yoyo" : "restart") << ", frame " << frame
                                            << " s, update " << n << ", field " << i;
          start += lengths[i];
        }
      }
      EXPECT_FALSE(s.IsActive());
    }
  }
}

// A tween's own OnComplete that kills its sequence or appends to it, at the frame that hands over to the next
// tween: a killed sequence plays nothing more, and an appended step plays after the others.
TEST(SequenceHandOver, TheEndingTweensCallbackMayKillOrExtendItsSequence) {
  for (const bool kill : {true, false}) {
    TweenManager m;
    float x = 0, y = 0, z = 0;
    auto move = [&m](float& f, float end, float duration) {
      return m.To([&f] { return f; }, [&f](float n) { f = n; }, end, duration).SetEase(Ease::Linear);
    };
    Sequence s = m.NewSequence();
    s.Append(move(x, 1, 0.25f).OnComplete([&] {
       if (kill) s.Kill();
       else s.Append(move(z, 1, 0.25f));
     }))
        .Append(move(y, 1, 0.25f));
    for (int i = 0; i < 20; ++i) m.Update(1.0f / 60, 1.0f / 60);  // 0.333 s: x's end lies in frame 15
    EXPECT_FLOAT_EQ(x, 1);
    if (kill) {
      EXPECT_FLOAT_EQ(y, 0);
      EXPECT_FALSE(s.IsActive());
      continue;
    }
    EXPECT_NEAR(y, (20.0 / 60 - 0.25) / 0.25, 1e-4);
    EXPECT_FLOAT_EQ(z, 0);
    for (int i = 0; i < 30; ++i) m.Update(1.0f / 60, 1.0f / 60);  // 0.833 s
    EXPECT_FLOAT_EQ(y, 1);
    EXPECT_FLOAT_EQ(z, 1);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(SequenceTest, EndlessBlendableBobDoesNotDrift) {
  glm::vec3 p(0, 1, 0);
  auto by = [&](float dy) {
    return tweens.To([&] { return p; }, [&](glm::vec3 v) { p = v; }, glm::vec3(0, dy, 0), 0.5f)
        .SetEase(Ease::InOutSine)
        .SetBlendable();
  };
  tweens.NewSequence().Append(by(0.4f)).Append(by(-0.4f)).SetLoops(-1);
  // A second, slower bob on the same property adds to the first.
  tweens.NewSequence().Append(by(1.0f)).Append(by(-1.0f)).SetLoops(-1).SetTimeScale(0.5f);
  RunFor(tweens, 0.5f);
  EXPECT_NEAR(p.y, 1 + 0.4f + 0.5f, 1e-4);
  RunFor(tweens, 1.5f);
  EXPECT_NEAR(p.y, 1, 1e-4);
  RunFor(tweens, 98.0f);
  EXPECT_NEAR(p.y, 1, 1e-3);
}

TEST_F(SequenceTest, CallbackKillsItsOwnSequence) {
  int kills = 0, completes = 0;
  Sequence s = tweens.NewSequence();
  s.Append(Move(x, 10, 1))
      .AppendCallback([&] { s.Kill(); })
      .Append(Move(y, 10, 1))
      .OnKill([&] { ++kills; })
      .OnComplete([&] { ++completes; });
  Advance(3.0f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, CallbackBuildsANewSequence) {
  tweens.NewSequence().Append(Move(x, 10, 0.5f)).AppendCallback([&] {
    tweens.NewSequence().AppendInterval(0.25f).Append(Move(y, 4, 0.5f));
  });
  Advance(0.5f);
  EXPECT_FLOAT_EQ(y, 0);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(y, 4);
}

TEST_F(SequenceTest, NamedSequenceIsFoundWhilePlayingOnly) {
  Sequence older = tweens.NewSequence().SetId("button.animation");
  older.Append(Move(x, 1, 2));
  Sequence s = tweens.NewSequence().SetId("button.animation");
  s.Append(Move(y, 1, 1));
  EXPECT_EQ(tweens.FindPlaying("button.animation"), s);  // the newest, before its first update
  Advance(0.5f);
  EXPECT_EQ(tweens.FindPlaying("button.animation"), s);
  EXPECT_EQ(s.Id(), "button.animation");
  s.Pause();
  EXPECT_EQ(tweens.FindPlaying("button.animation"), older);
  s.Play();
  Advance(0.75f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tweens.FindPlaying("button.animation"), older);
  Advance(1.0f);
  EXPECT_FALSE(tweens.FindPlaying("button.animation").IsActive());
  EXPECT_FALSE(tweens.FindPlaying("other").IsActive());
}

TEST_F(SequenceTest, TimeScaleHurriesARunningSequence) {
  Sequence s = tweens.NewSequence();
  s.Append(Move(x, 10, 1)).Append(Move(x, 0, 1));
  Advance(0.5f);
  s.SetTimeScale(10);
  Advance(0.15625f);  // 1.5625 s of sequence time
  EXPECT_FALSE(s.IsActive());
  EXPECT_FLOAT_EQ(x, 0);
}

TEST_F(SequenceTest, CompleteRunsTheRemainingSteps) {
  Sequence s = tweens.NewSequence();
  s.Append(Move(x, 10, 1)).AppendCallback([&] { calls.push_back(clock); }).Append(Move(y, 3, 1));
  Advance(0.25f);
  s.Complete();
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 3);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompleteFromItsOwnCallbackFinishesAfterThatStep) {
  int completes = 0;
  Sequence s = tweens.NewSequence();
  s.Append(Move(x, 10, 1))
      .AppendCallback([&] { s.Complete(); })
      .Append(Move(y, 3, 1))
      .OnComplete([&] { ++completes; });
  Advance(1.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FLOAT_EQ(y, 3);
  EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneStepOfItsParent) {
  Sequence inner = tweens.NewSequence();
  inner.Append(Move(x, 10, 0.5f)).SetLoops(2, LoopType::Yoyo);
  Sequence outer = tweens.NewSequence();
  outer.AppendInterval(0.25f).Append(inner).Append(Move(y, 1, 0.5f)).SetLoops(2);
  EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(x, 5);  // on the way back
  Advance(0.5f);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0.5f);
  Advance(1.0f);  // the second cycle restarts the inner sequence too
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 0);
  Advance(1.0f);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
  EXPECT_FLOAT_EQ(y, 1);
}

TEST_F(SequenceTest, StepsMayBeAddedWhilePlayingButOnlyUnstartedTweensJoin) {
  Sequence s = tweens.NewSequence();
  s.Append(Move(x, 10, 1));
  Tween running = Move(z, 5, 1);
  Advance(0.5f);
  s.Append(Move(y, 10, 1)).Append(running);  // the running tween stays on its own
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(y, 5);
  EXPECT_FLOAT_EQ(z, 5);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(y, 10);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweenIsPlayedOnlyThroughItsSequence) {
  Tween step = Move(x, 10, 1);
  Sequence s = tweens.NewSequence();
  s.Append(step);
  step.Pause();
  step.Kill();  // no-op: the sequence owns it
  Advance(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_TRUE(step.IsPlaying());
  s.Pause();
  EXPECT_FALSE(step.IsPlaying());
  s.Kill();
  EXPECT_FALSE(step.IsActive());
  s.Append(Move(y, 1, 1));  // not taken by the killed sequence: the tween plays on its own
  Advance(1.0f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 1);
}

}  // namespace

// A callback at the very end of a sequence runs whatever float rounding the step lengths add up to.
TEST(SequenceEnd, ClosingCallbackRunsForEveryLengthMix) {
  const float lengths[][4] = {{0.3f, 1.2f, 0.3f, 0.5f}, {0.2f, 1.0f, 0.2f, 0.1f}, {0.25f, 2.5f, 0.25f, 0.3f},
                              {0.1f, 0.1f, 0.1f, 0.1f}, {0.35f, 1.7f, 0.45f, 0.7f}};
  for (const auto& d : lengths) {
    engine::TweenManager m;
    float x = 0;
    bool called = false;
    auto get = [&] { return x; };
    auto set = [&](float v) { x = v; };
    m.NewSequence()
        .Append(m.To(get, set, 1.0f, d[0]))
        .AppendInterval(d[1])
        .Append(m.To(get, set, 0.0f, d[2]))
        .AppendInterval(d[3])
        .AppendCallback([&] { called = true; });
    for (int i = 0; i < 60 * 6; ++i) m.Update(1.0f / 60, 1.0f / 60);
    EXPECT_TRUE(called) << d[0] << " " << d[1] << " " << d[2] << " " << d[3];
  }
  // Tweens right up to the callback: the last one's end (in double) lies past the sequence's (float) end.
  for (int count : {3, 7, 10}) {
    engine::TweenManager m;
    float x = 0;
    int called = 0;
    Sequence s = m.NewSequence();
    for (int i = 0; i < count; ++i) s.Append(m.To([&] { return x; }, [&](float v) { x = v; }, i % 2 ? 0.0f : 1.0f, 0.1f));
    s.AppendCallback([&] { ++called; });
    for (int i = 0; i < 60 * 2; ++i) m.Update(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(called, 1) << count << " tweens";
  }
}

// A step linked to an object of its own (a fade on a component) ends its sequence silently, in the middle of the
// step, once that object is gone, whether the link was set before the sequence reached the step or while it
// played it.
TEST_F(SequenceTest, AStepsOwnObjectLinkEndsItsSequenceMidStep) {
  for (const bool linkWhilePlaying : {false, true}) {
    auto* owner = engine::GameObject::Create("owner");
    x = 0;
    int kills = 0;
    Tween step = tweens
                     .To(
                         &x, +[](const void* o) { return *static_cast<const float*>(o); },
                         +[](void* o, float v) { *static_cast<float*>(o) = v; }, 10.0f, 1.0f)
                     .SetEase(Ease::Linear);
    if (!linkWhilePlaying) step.SetLink(*owner);
    Sequence s = tweens.NewSequence().Append(step).Append(Move(y, 1, 1)).SetLoops(-1, LoopType::Yoyo);
    s.OnKill([&] { ++kills; });
    Advance(0.25f);
    if (linkWhilePlaying) step.SetLink(*owner);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    engine::Destroy(owner);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(x, 5.0f) << linkWhilePlaying;
    EXPECT_FALSE(s.IsActive()) << linkWhilePlaying;
    EXPECT_EQ(kills, 0);
  }
}
