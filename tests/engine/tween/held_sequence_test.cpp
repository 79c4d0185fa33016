// A sequence playing one plain-function child keeps that playing state beside the update list and writes it back
// when a handle reaches the sequence: every call made mid-child must find and leave what the full step would.
// Each case runs on two rigs side by side, one of plain children and one whose children have an empty OnUpdate
// (which always takes the full step), and every value must match bit for bit at every frame.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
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
constexpr int kFrames = 160;
constexpr int kAt = 40;  // inside the third step, some frames in

// What a setter does when the change-only step first passes half its way (a setter that reaches its own sequence).
enum class Reenter { None, Complete, Kill, Pause, SlowDown };

struct Box {
  glm::vec3 p{1.0f, 2.0f, 3.0f};
  float alpha = 1.0f;
  glm::vec2 size{0.0f};
  Reenter reenter = Reenter::None;
  bool reentered = false;
  Sequence self;
};

glm::vec3 GetP(const void* o) { return static_cast<const Box*>(o)->p; }
void SetP(void* o, glm::vec3 v) { static_cast<Box*>(o)->p = v; }
float GetAlpha(const void* o) { return static_cast<const Box*>(o)->alpha; }
void SetAlpha(void* o, float v) { static_cast<Box*>(o)->alpha = v; }
void AddSize(void* o, glm::vec2 change) {
  Box& b = *static_cast<Box*>(o);
  b.size += change;
  if (b.reenter == Reenter::None || b.reentered || b.size.x < 1.0f) return;
  b.reentered = true;
  switch (b.reenter) {
    case Reenter::Complete: b.self.Complete(); break;
    case Reenter::Kill: b.self.Kill(); break;
    case Reenter::Pause: b.self.Pause(); break;
    case Reenter::SlowDown: b.self.SetTimeScale(0.25f); break;
    case Reenter::None: break;
  }
}

struct Rig {
  TweenManager m;
  Box box;
  Sequence seq;
  std::vector<Tween> steps;
  engine::GameObject* owner = engine::GameObject::Create("owner");
  engine::GameObject* stepOwner = engine::GameObject::Create("step owner");  // the alpha step's link
  int stepCompletes = 0, completes = 0, kills = 0, hits = 0;

  Rig(bool full, LoopType loops) {
    steps = {m.To(&box, GetP, SetP, glm::vec3(10, 5, 0), 0.25f).SetBlendable(true),
             m.To(&box, GetAlpha, SetAlpha, 0.3f, 0.25f).SetEase(Ease::Linear).SetLink(*stepOwner),
             m.To(&box, TweenManager::Getter<glm::vec2>{}, AddSize, glm::vec2(2, 4), 0.3f),
             m.To(&box, GetP, SetP, glm::vec3(-3, 0, 1), 0.2f).SetEase(Ease::InOutSine)};
    seq = m.NewSequence();
    for (Tween& t : steps) seq.Append(t);
    seq.SetLoops(-1, loops).SetLink(*owner).SetTarget(&box);
    seq.OnStepComplete([this] { ++stepCompletes; }).OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
    if (full) {
      for (Tween& t : steps) t.OnUpdate([] {});
    }
    box.self = seq;
  }
  ~Rig() {
    if (owner) engine::Destroy(owner);
    if (stepOwner) engine::Destroy(stepOwner);
  }
};

struct Case {
  const char* name;
  std::function<void(Rig&, int frame)> act;  // before each frame
  Reenter reenter = Reenter::None;
  float unscaled = kFrame;  // the frames' unscaled time
};

// The first difference between the two rigs, or an empty string. (No handle is read: that alone would write the
// held state back.)
std::string Differs(const Rig& a, const Rig& b) {
  if (a.box.p != b.box.p) return "position";
  if (a.box.alpha != b.box.alpha) return "alpha";
  if (a.box.size != b.box.size) return "size";
  if (a.stepCompletes != b.stepCompletes || a.completes != b.completes || a.kills != b.kills || a.hits != b.hits)
    return "callbacks";
  return {};
}

TEST(HeldSequence, EveryHandleCallMidChildMatchesTheFullStep) {
  const std::vector<Case> cases = {
      {"nothing", [](Rig&, int) {}},
      {"pause, then play", [](Rig& r, int f) {
         if (f == kAt) r.seq.Pause();
         if (f == kAt + 7) r.seq.Play();
       }},
      {"kill", [](Rig& r, int f) { if (f == kAt) r.seq.Kill(); }},
      {"kill completing", [](Rig& r, int f) { if (f == kAt) r.seq.Kill(true); }},
      {"complete", [](Rig& r, int f) { if (f == kAt) r.seq.Complete(); }},
      {"complete by target", [](Rig& r, int f) { if (f == kAt) r.m.KillByTarget(&r.box, true); }},
      {"time scale", [](Rig& r, int f) {
         if (f == kAt) r.seq.SetTimeScale(2.5f);
         if (f == kAt + 30) r.seq.SetTimeScale(0.5f);
       }},
      {"unscaled time", [](Rig& r, int f) { if (f == kAt) r.seq.SetUnscaledTime(); }, Reenter::None, 2 * kFrame},
      {"delay", [](Rig& r, int f) { if (f == kAt) r.seq.SetDelay(0.1f); }},
      {"ease of the step playing", [](Rig& r, int f) { if (f == kAt) r.steps[2].SetEase(Ease::OutBack); }},
      {"ease with its own overshoot", [](Rig& r, int f) {
         if (f == kAt) r.steps[2].SetEase(Ease::OutBack, 3.0f, 0.0f);
       }},
      {"elastic ease with a period", [](Rig& r, int f) {
         if (f == kAt) r.steps[2].SetEase(Ease::OutElastic, 1.5f, 0.05f);
       }},
      {"loops", [](Rig& r, int f) { if (f == kAt) r.seq.SetLoops(3, LoopType::Restart); }},
      {"steps added", [](Rig& r, int f) {
         if (f == kAt) r.seq.AppendInterval(0.1f).AppendCallback([&r] { ++r.hits; });
       }},
      {"callback on the step playing", [](Rig& r, int f) {
         if (f == kAt) r.steps[2].OnComplete([&r] { ++r.hits; });
       }},
      {"failing link", [](Rig& r, int f) { if (f == kAt) r.seq.SetLink([] { return false; }); }},
      {"object of the link destroyed", [](Rig& r, int f) {
         if (f != kAt) return;
         engine::Destroy(r.owner);
         r.owner = nullptr;
       }},
      {"object of a step's link destroyed", [](Rig& r, int f) {
         if (f != kAt - 20) return;  // inside the alpha step
         engine::Destroy(r.stepOwner);
         r.stepOwner = nullptr;
       }},
      {"object of a later step's link destroyed", [](Rig& r, int f) {
         if (f != 2) return;  // in the first step, well before the alpha step
         engine::Destroy(r.stepOwner);
         r.stepOwner = nullptr;
       }},
      {"an unrelated object destroyed", [](Rig&, int f) {
         if (f == kAt) engine::Destroy(engine::GameObject::Create("other"));
       }},
      {"readers every frame", [](Rig& r, int) {
         (void)r.seq.IsPlaying();
         (void)r.steps[2].Duration();
         (void)r.seq.Loops();
       }},
      {"setter completes its sequence", [](Rig&, int) {}, Reenter::Complete},
      {"setter kills its sequence", [](Rig&, int) {}, Reenter::Kill},
      {"setter pauses its sequence", [](Rig&, int) {}, Reenter::Pause},
      {"setter slows its sequence", [](Rig&, int) {}, Reenter::SlowDown},
  };
  for (const LoopType loops : {LoopType::Yoyo, LoopType::Restart, LoopType::Incremental}) {
    for (const Case& c : cases) {
      Rig held(false, loops), full(true, loops);
      held.box.reenter = full.box.reenter = c.reenter;
      for (int f = 0; f < kFrames; ++f) {
        c.act(held, f);
        c.act(full, f);
        held.m.Update(kFrame, c.unscaled);
        full.m.Update(kFrame, c.unscaled);
        const std::string what = Differs(held, full);
        if (!what.empty()) {
          ADD_FAILURE() << c.name << " (loop type " << static_cast<int>(loops) << "): " << what << " at frame " << f;
          break;
        }
      }
      EXPECT_EQ(held.seq.IsActive(), full.seq.IsActive()) << c.name;
      EXPECT_EQ(held.seq.IsPlaying(), full.seq.IsPlaying()) << c.name;
    }
  }
}

// An object destroyed by a setter during the frame ends, in that same frame, a held sequence further on in the
// update that is linked to it, as the full step does; the others play on.
struct Killer {
  glm::vec2 size{0.0f};
  engine::GameObject* victim = nullptr;  // destroyed once the size passes 1
};
void GrowAndKill(void* o, glm::vec2 change) {
  Killer& k = *static_cast<Killer*>(o);
  k.size += change;
  if (k.size.x >= 1.0f && k.victim) {
    engine::Destroy(k.victim);
    k.victim = nullptr;
  }
}

TEST(HeldSequence, ALinkEndedDuringTheFrameEndsLaterSequencesThatFrame) {
  struct Side {
    TweenManager m;
    Killer killer;
    Box box;
    Sequence a, b;
    explicit Side(bool full) {
      killer.victim = engine::GameObject::Create("victim");
      Tween grow = m.To(&killer, TweenManager::Getter<glm::vec2>{}, GrowAndKill, glm::vec2(2, 4), 0.5f);
      Tween move = m.To(&box, GetP, SetP, glm::vec3(4, 0, 0), 0.5f);
      a = m.NewSequence().Append(grow).SetLoops(-1, LoopType::Yoyo);
      b = m.NewSequence().Append(move).SetLoops(-1, LoopType::Yoyo).SetLink(*killer.victim);
      if (full) {
        grow.OnUpdate([] {});
        move.OnUpdate([] {});
      }
    }
    ~Side() { engine::Destroy(killer.victim); }
  };
  Side held(false), full(true);
  int endedAt = -1;
  glm::vec3 atEnd{0.0f};
  // (No handle is read in the loop: that would write the held state back.)
  for (int f = 0; f < 60; ++f) {
    const glm::vec3 before = held.box.p;
    held.m.Update(kFrame, kFrame);
    full.m.Update(kFrame, kFrame);
    ASSERT_EQ(held.box.p, full.box.p) << "frame " << f;
    if (endedAt < 0 && !held.killer.victim) {
      endedAt = f;
      atEnd = before;
    }
  }
  ASSERT_GT(endedAt, 0);
  EXPECT_EQ(held.box.p, atEnd) << "the linked sequence played on from the frame its object ended";
  EXPECT_FALSE(held.b.IsActive());
  EXPECT_FALSE(full.b.IsActive());
  EXPECT_EQ(held.killer.size, full.killer.size);
  EXPECT_TRUE(held.a.IsActive());
}

}  // namespace
