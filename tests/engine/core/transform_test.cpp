// World placement stays right through the cached world matrices: every kind of change above or at an object
// shows in its next read.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Matrix4;
using engine::Vector3;

class TransformCache : public testing_support::EngineTest {};

// The world matrix computed from scratch, level by level.
Matrix4 Uncached(const engine::Transform* t) {
  Matrix4 m(1.0f);
  std::vector<const engine::Transform*> chain;
  for (; t; t = t->parent()) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    m = m * (glm::translate(Matrix4(1.0f), (*it)->localPosition()) * glm::mat4_cast((*it)->localRotation()) *
             glm::scale(Matrix4(1.0f), (*it)->localScale()));
  return m;
}

void ExpectPlaced(const engine::Transform* t) {
  EXPECT_EQ(t->localToWorldMatrix(), Uncached(t));
  EXPECT_EQ(t->position(), Vector3(Uncached(t)[3]));
}

TEST_F(TransformCache, EveryChangeAboveOrAtAnObjectShowsInItsNextRead) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  GameObject* c = GameObject::Create("C", b->transform());
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetLocalPosition({0, 5, 0});
  engine::Transform* t = c->transform();
  t->SetLocalPosition({1, 0, 0});
  ExpectPlaced(t);

  a->transform()->SetLocalPosition({10, 0, 0});  // the top moves
  ExpectPlaced(t);
  EXPECT_EQ(t->position(), Vector3(11, 0, 0));
  b->transform()->SetLocalEulerAngles({0, 0, 90});  // the middle turns
  ExpectPlaced(t);
  b->transform()->SetLocalScale({2, 2, 2});  // and grows
  ExpectPlaced(t);
  t->Translate({0, 1, 0});  // the object itself
  ExpectPlaced(t);

  b->transform()->SetParent(other->transform(), false);  // a new parent chain
  ExpectPlaced(t);
  other->transform()->SetLocalPosition({0, -5, 0});
  ExpectPlaced(t);
  b->transform()->SetParent(nullptr, true);  // out to the top, keeping its place
  ExpectPlaced(t);

  // A value set and set back reads as before.
  const Vector3 start = b->transform()->localPosition();
  b->transform()->SetLocalPosition({3, 3, 3});
  ExpectPlaced(t);
  b->transform()->SetLocalPosition(start);
  ExpectPlaced(t);
}

TEST_F(TransformCache, AParentDestroyedAndReplacedAtTheSameAddressIsNotMistakenForTheOld) {
  GameObject* keep = GameObject::Create("Keep");
  for (int i = 0; i < 20; ++i) {
    GameObject* p = GameObject::Create("P");
    p->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
    keep->transform()->SetParent(p->transform(), false);
    ExpectPlaced(keep->transform());
    keep->transform()->SetParent(nullptr, false);
    engine::Destroy(p);
    engine::World::Get().EndOfFrame();
  }
  ExpectPlaced(keep->transform());
}

}  // namespace

// Watching: a write at or above a watched transform lists the written transform once until the list is taken;
// reparenting moves the watch to the new ancestors, and destroyed transforms drop out of the list.
class TransformWatch : public testing_support::EngineTest {
 protected:
  std::vector<engine::Transform*> Taken() {
    std::vector<engine::Transform*> out;
    engine::Transform::TakeMoved(out);
    return out;
  }
};

TEST_F(TransformWatch, WritesAtOrAboveAWatchedTransformAreListedOnceAndFollowItsAncestors) {
  using List = std::vector<engine::Transform*>;
  engine::Transform* root = GameObject::Create("Root")->transform();
  engine::Transform* mid = GameObject::Create("Mid", root)->transform();
  engine::Transform* leaf = GameObject::Create("Leaf", mid)->transform();
  engine::Transform* side = GameObject::Create("Side", root)->transform();
  engine::Transform* other = GameObject::Create("Other")->transform();
  int record = 0;
  leaf->SetWatcher(&record);
  Taken();

  root->SetLocalPosition({1, 0, 0});
  mid->SetLocalScale({2, 2, 2});
  root->Translate({1, 0, 0});
  leaf->SetLocalEulerAngles({0, 10, 0});
  side->SetLocalPosition({5, 0, 0});  // a sibling branch with nothing watched
  other->SetLocalRotation(engine::EulerToQuaternion({0, 0, 5}));
  EXPECT_EQ(Taken(), (List{root, mid, leaf}));
  EXPECT_TRUE(Taken().empty());

  // Moved under another parent: the old ancestors stop listing, the new ones start, the move itself lists it.
  leaf->SetParent(other, true);
  EXPECT_EQ(Taken(), (List{leaf}));
  EXPECT_FALSE(root->watchedBelow());
  EXPECT_FALSE(mid->watchedBelow());
  EXPECT_TRUE(other->watchedBelow());
  root->SetLocalPosition({0, 0, 0});
  other->SetLocalPosition({0, 3, 0});
  EXPECT_EQ(Taken(), (List{other}));

  // A listed transform destroyed before the list is taken is left out; destroying the watched object's
  // parent with it takes the watch off the ancestors above.
  leaf->SetParent(mid, false);
  Taken();
  mid->SetLocalPosition({0, 1, 0});
  engine::Destroy(mid->gameObject());
  engine::World::Get().EndOfFrame();  // frees it (no step: the physics module reads real records)
  EXPECT_TRUE(Taken().empty());
  EXPECT_FALSE(root->watchedBelow());

  // With its record taken away a transform lists nothing.
  engine::Transform* again = GameObject::Create("Again", root)->transform();
  again->SetWatcher(&record);
  again->SetWatcher(nullptr);
  Taken();
  again->SetLocalPosition({1, 1, 1});
  root->SetLocalPosition({1, 1, 1});
  EXPECT_TRUE(Taken().empty());
}
