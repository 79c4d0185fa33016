// The tween builders played in looping sequences: one table of builder x loop type with the value at fixed
// times (linear eases, 1 s cycles, three cycles unless stated), then shake, step-complete and spawn.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "framework/tweener_families.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::LoopType;
using engine::Vector3;
using engine::Vector4;
using Quarno::Node;
using Quarno::Tweener_Misc;
using Quarno::Tweener_Move;
using Quarno::Tweener_Rotate;
using Quarno::Tweener_Scale;

struct Plain : Node {};

constexpr int kFps = 60;  // the headless frame rate

// What a row reads off the node: position, scale, or local rotation as a quaternion (x, y, z, w).
enum class Read { Position, Scale, Rotation };

Vector4 Quat(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }

Vector4 ReadNode(Node* n, Read r) {
  engine::Transform* t = n->transform();
  switch (r) {
    case Read::Position: return Vector4(t->localPosition(), 0);
    case Read::Scale: return Vector4(t->localScale(), 0);
    case Read::Rotation: return Quat(t->localRotation());
  }
  return {};
}

Vector4 X(float x) { return {x, 0, 0, 0}; }
Vector4 Sc(float s) { return {s, s, s, 0}; }
Vector4 Rot(Vector3 euler) { return Quat(engine::EulerToQuaternion(euler)); }
Vector4 Rz(float z) { return Rot({0, 0, z}); }

struct Row {
  const char* name;
  std::function<engine::Tween(Node*)> step;  // one 1 s step, eased linearly by the row
  Read read;
  LoopType type;
  int loops;
  // Values at 0.25 s, 1.25 s, 2.25 s, and once played out (at 3.5 s; rows that loop for ever: at 5.25 s).
  Vector4 at[4];
};

const Vector3 kTwoAxes{30, 0, 60};

std::vector<Row> Rows() {
  auto moveBy = [](Node* n) { return Tweener_Move::MoveBy(n, 1, 10, 0); };
  auto scaleBy = [](Node* n) { return Tweener_Scale::ScaleBy(n, 1, 1); };
  auto rotateBy = [](Node* n) { return Tweener_Rotate::RotateBy(n, 1, 90); };
  auto rotateBy2 = [](Node* n) { return Tweener_Rotate::RotateBy(n, 1, kTwoAxes.x, kTwoAxes.y, kTwoAxes.z); };
  auto rotate = [](Node* n) { return Tweener_Rotate::Rotate(n, 1, 0, 0, 90); };
  auto spin = [](Node* n) { return Tweener_Rotate::RotateBy(n, 1, 360); };
  const Vector3 v = kTwoAxes;
  return {
      {"MoveBy", moveBy, Read::Position, LoopType::Restart, 3, {X(2.5f), X(2.5f), X(2.5f), X(10)}},
      {"MoveBy", moveBy, Read::Position, LoopType::Yoyo, 3, {X(2.5f), X(7.5f), X(2.5f), X(10)}},
      {"MoveBy", moveBy, Read::Position, LoopType::Incremental, 3, {X(2.5f), X(12.5f), X(22.5f), X(30)}},
      {"MoveBy", moveBy, Read::Position, LoopType::Restart, -1, {X(2.5f), X(2.5f), X(2.5f), X(2.5f)}},
      {"ScaleBy", scaleBy, Read::Scale, LoopType::Restart, 3, {Sc(1.25f), Sc(1.25f), Sc(1.25f), Sc(2)}},
      {"ScaleBy", scaleBy, Read::Scale, LoopType::Yoyo, 3, {Sc(1.25f), Sc(1.75f), Sc(1.25f), Sc(2)}},
      {"ScaleBy", scaleBy, Read::Scale, LoopType::Incremental, 3, {Sc(1.25f), Sc(2.25f), Sc(3.25f), Sc(4)}},
      {"RotateBy", rotateBy, Read::Rotation, LoopType::Restart, 3, {Rz(22.5f), Rz(22.5f), Rz(22.5f), Rz(90)}},
      {"RotateBy", rotateBy, Read::Rotation, LoopType::Yoyo, 3, {Rz(22.5f), Rz(67.5f), Rz(22.5f), Rz(90)}},
      {"RotateBy", rotateBy, Read::Rotation, LoopType::Incremental, 3, {Rz(22.5f), Rz(112.5f), Rz(202.5f), Rz(270)}},
      {"RotateBy", rotateBy, Read::Rotation, LoopType::Yoyo, -1, {Rz(22.5f), Rz(67.5f), Rz(22.5f), Rz(67.5f)}},
      {"RotateBy 360", spin, Read::Rotation, LoopType::Restart, 3, {Rz(90), Rz(90), Rz(90), Rz(0)}},
      {"RotateBy 2 axes", rotateBy2, Read::Rotation, LoopType::Restart, 3,
       {Rot(v * 0.25f), Rot(v * 0.25f), Rot(v * 0.25f), Rot(v)}},
      {"RotateBy 2 axes", rotateBy2, Read::Rotation, LoopType::Yoyo, 3,
       {Rot(v * 0.25f), Rot(v * 0.75f), Rot(v * 0.25f), Rot(v)}},
      {"RotateBy 2 axes", rotateBy2, Read::Rotation, LoopType::Incremental, 3,
       {Rot(v * 0.25f), Rot(v * 1.25f), Rot(v * 2.25f), Rot(v * 3.0f)}},
      {"Rotate", rotate, Read::Rotation, LoopType::Restart, 3, {Rz(22.5f), Rz(22.5f), Rz(22.5f), Rz(90)}},
      {"Rotate", rotate, Read::Rotation, LoopType::Yoyo, 3, {Rz(22.5f), Rz(67.5f), Rz(22.5f), Rz(90)}},
      {"Rotate", rotate, Read::Rotation, LoopType::Incremental, 3, {Rz(22.5f), Rz(112.5f), Rz(202.5f), Rz(270)}},
  };
}

const char* TypeName(LoopType t) {
  switch (t) {
    case LoopType::Restart: return "Restart";
    case LoopType::Yoyo: return "Yoyo";
    case LoopType::Incremental: return "Incremental";
  }
  return "?";
}

class TweenerBuilders : public testing_support::EngineTest {
 protected:
  Plain* Make() {
    auto* go = engine::GameObject::Create("n");
    go->SetActive(false);
    auto* n = go->AddComponent<Plain>();
    n->states.create = true;
    go->SetActive(true);
    Step();
    return n;
  }
  // Runs frames until `seconds` have passed since the first step was built.
  void RunTo(double seconds) {
    const int frame = static_cast<int>(std::lround(seconds * kFps));
    Step(frame - frames_);
    frames_ = frame;
  }
  int frames_ = 0;
};

TEST_F(TweenerBuilders, EachBuilderFollowsEachLoopType) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(std::string(row.name) + " x " + TypeName(row.type) + (row.loops < 0 ? " for ever" : ""));
    Plain* n = Make();
    frames_ = 0;
    n->Sequence({row.step(n).SetEase(engine::Ease::Linear), Tweener_Misc::Loops(n, row.loops, row.type)});
    const double times[4] = {0.25, 1.25, 2.25, row.loops < 0 ? 5.25 : 3.5};
    for (int i = 0; i < 4; ++i) {
      RunTo(times[i]);
      const Vector4 got = ReadNode(n, row.read);
      if (row.read == Read::Rotation) {
        EXPECT_NEAR(std::fabs(glm::dot(got, row.at[i])), 1.0f, 1e-5f) << "at " << times[i] << " s";
      } else {
        for (int c = 0; c < 3; ++c)
          EXPECT_NEAR(got[c], row.at[i][c], 2e-3f) << "at " << times[i] << " s, component " << c;
      }
    }
    engine::Destroy(n->gameObject());
    Step();
  }
}

TEST_F(TweenerBuilders, ShakeStaysWithinItsStrengthAndEndsEachCycleWhereItStarted) {
  for (LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
    SCOPED_TRACE(TypeName(type));
    Plain* n = Make();
    frames_ = 0;
    n->transform()->SetLocalPosition({5, 5, 0});
    n->Sequence({Quarno::Tweener_Shake::Shake(n, 1, 2, 10, 90, false), Tweener_Misc::Loops(n, 3, type)});
    bool moved = false;
    for (int frame = 1; frame <= 4 * kFps; ++frame) {
      RunTo(static_cast<double>(frame) / kFps);
      const Vector3 offset = n->transform()->localPosition() - Vector3(5, 5, 0);
      ASSERT_LE(std::fabs(offset.x), 2.001f) << "frame " << frame;
      ASSERT_LE(std::fabs(offset.y), 2.001f) << "frame " << frame;
      ASSERT_LE(std::fabs(offset.z), 2.001f) << "frame " << frame;
      moved = moved || glm::length(offset) > 0.5f;
      if (frame % kFps == 0) {
        EXPECT_NEAR(glm::length(offset), 0.0f, 1e-4f) << "cycle end, frame " << frame;
      }
    }
    EXPECT_TRUE(moved);
    engine::Destroy(n->gameObject());
    Step();
  }
}

TEST_F(TweenerBuilders, CompleteRunsAtEachCycleEndAndALaterOneReplacesIt) {
  Plain* n = Make();
  int first = 0, second = 0;
  Tweener_Move::MoveBy(n, 1, 1, 0);
  Tweener_Misc::Complete(n, [&] { ++first; });
  n->Sequence({Tweener_Misc::Complete(n, [&] { ++second; }), Tweener_Misc::Loops(n, 3, LoopType::Yoyo)});
  RunTo(0.5);
  EXPECT_EQ(second, 0);
  RunTo(1.25);
  EXPECT_EQ(second, 1);
  RunTo(2.25);
  EXPECT_EQ(second, 2);
  RunTo(4);
  EXPECT_EQ(second, 3);
  EXPECT_EQ(first, 0);
}

TEST_F(TweenerBuilders, SpawnedSequencesPlaySideBySideAndAnOpenOnePlaysInOrder) {
  Plain* n = Make();
  n->Spawn({n->Sequence({Tweener_Move::MoveBy(n, 1, 10, 0).SetEase(engine::Ease::Linear)}),
            n->Sequence({Tweener_Scale::ScaleBy(n, 1, 1).SetEase(engine::Ease::Linear)})});
  EXPECT_EQ(n->GetTweens().size(), 2u);
  RunTo(0.5);
  EXPECT_NEAR(n->transform()->localPosition().x, 5.0f, 1e-3f);
  EXPECT_NEAR(n->transform()->localScale().x, 1.5f, 1e-3f);

  Plain* m = Make();
  frames_ = 0;
  m->Spawn({Tweener_Move::MoveBy(m, 1, 10, 0).SetEase(engine::Ease::Linear),
            Tweener_Scale::ScaleBy(m, 1, 1).SetEase(engine::Ease::Linear)});
  EXPECT_EQ(m->GetTweens().size(), 1u) << "without Sequence both steps join the one open sequence";
  RunTo(0.5);
  EXPECT_NEAR(m->transform()->localPosition().x, 5.0f, 1e-3f);
  EXPECT_NEAR(m->transform()->localScale().x, 1.0f, 1e-3f);
  RunTo(1.5);
  EXPECT_NEAR(m->transform()->localPosition().x, 10.0f, 1e-3f);
  EXPECT_NEAR(m->transform()->localScale().x, 1.5f, 1e-3f);
}

}  // namespace
