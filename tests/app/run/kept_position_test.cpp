// A kept world position follows every change that moves its transform: its own position, any ancestor's
// position, rotation or scale, a reparenting (also to a look-alike parent elsewhere), and chains deeper than
// it keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/run/entity.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Quarno::Application::Entities::KeptPosition;

// Each test holds one KeptPosition across many changes and compares its answer with position(),
// which serves as the reference. A kept value that misses a change shows up as a difference.
class KeptPositionTest : public testing_support::EngineTest {};

TEST_F(KeptPositionTest, FollowsEveryChangeAtOrAboveTheTransform) {
  Transform* root = GameObject::Create("Root")->transform();
  Transform* piece = GameObject::Create("Piece", root)->transform();
  Transform* coin = GameObject::Create("Coin", piece)->transform();
  // A look-alike of the piece, with the same local values under another root.
  Transform* otherRoot = GameObject::Create("OtherRoot")->transform();
  otherRoot->SetLocalPosition({0, 0, 50});
  // The twin has the piece's local values but a root 50 further on. A coin at (0, 1, 0) is at (1,
  // 3, 3) under the piece and at (1, 3, 53) under the twin, so comparing local values alone would
  // miss a change of parent.
  Transform* twin = GameObject::Create("Twin", otherRoot)->transform();
  piece->SetLocalPosition({1, 2, 3});
  twin->SetLocalPosition({1, 2, 3});
  coin->SetLocalPosition({0, 1, 0});

  KeptPosition kept;
  // The first read has nothing kept yet; it fills the instance that the later reads start from.
  EXPECT_EQ(kept.Of(*coin), coin->position());
  // The changes run in this order and each builds on the ones before, so moving an entry changes
  // what the later ones test.
  const struct {
    std::string what;
    std::function<void()> change;
  } changes[] = {
      {"the coin moves", [&] { coin->SetLocalPosition({0.5f, 1, 0}); }},
      {"the piece moves", [&] { piece->SetLocalPosition({1, 2, 40}); }},
      {"the piece turns", [&] { piece->SetLocalEulerAngles({45, 0, 0}); }},
      {"the piece grows", [&] { piece->SetLocalScale({2, 2, 2}); }},
      {"the root moves", [&] { root->SetLocalPosition({0, -7, 0}); }},
      {"the root turns", [&] { root->SetLocalEulerAngles({0, 30, 0}); }},
      {"the root grows", [&] { root->SetLocalScale({1, 3, 1}); }},
      {"the coin turns and grows (no move)", [&] {
         // Turning or scaling a transform does not move its own origin, so the answer must stay
         // the same here.
         coin->SetLocalEulerAngles({0, 90, 0});
         coin->SetLocalScale({2, 2, 2});
       }},
      {"the twin takes the piece's values", [&] {
         // Copies all three local values right before the coin changes parent, so that at that
         // moment the two parents differ only in identity and in what is above them.
         twin->SetLocalPosition(piece->localPosition());
         twin->SetLocalRotation(piece->localRotation());
         twin->SetLocalScale(piece->localScale());
       }},
      {"the coin goes to the look-alike", [&] { coin->SetParent(twin, false); }},
      {"the look-alike's root moves", [&] { otherRoot->SetLocalPosition({0, 0, 90}); }},
      {"the coin goes back", [&] { coin->SetParent(piece, false); }},
      {"the root goes under another", [&] { root->SetParent(otherRoot, false); }},
      {"the new top moves", [&] { otherRoot->SetLocalPosition({4, 0, 90}); }},
      {"the coin goes to the top", [&] { coin->SetParent(nullptr, false); }},
      {"the coin moves at the top", [&] { coin->SetLocalPosition({9, 9, 9}); }},
      {"the coin goes back under", [&] { coin->SetParent(piece, false); }},
  };
  for (const auto& c : changes) {
    c.change();
    EXPECT_EQ(kept.Of(*coin), coin->position()) << c.what;
    // The second read comes with nothing changed in between, so it covers the answer given from
    // the kept values.
    EXPECT_EQ(kept.Of(*coin), coin->position()) << c.what << ", read again";
  }
}

TEST_F(KeptPositionTest, AChainDeeperThanItKeepsIsStillFollowed) {
  Transform* top = GameObject::Create("Top")->transform();
  Transform* t = top;
  // The last transform gets kMaxAncestors + 1 ancestors, counting top, which is one more than is
  // kept. The one left over is top, the very transform that moves below.
  for (int i = 0; i < KeptPosition::kMaxAncestors + 1; ++i) {
    t = GameObject::Create("Level", t)->transform();
    t->SetLocalPosition({0, 1, 0});
  }
  KeptPosition kept;
  EXPECT_EQ(kept.Of(*t), t->position());
  top->SetLocalPosition({5, 0, 0});
  EXPECT_EQ(kept.Of(*t), t->position());
  // Each level adds 1 to y. With kMaxAncestors at 4, say, there would be five levels and the
  // result would be (5, 5, 0).
  EXPECT_EQ(kept.Of(*t), Vector3(5, KeptPosition::kMaxAncestors + 1, 0));
}

}  // namespace
