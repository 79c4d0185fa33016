// Shared set-up for the physics tests: boxes, balls and a journal of contact hooks.
#pragma once

#include <string>
#include <vector>

#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace physics_test {

// One delivered hook: frame, receiving object, hook kind and the other object.
struct ContactEvent {
  int frame;
  std::string self;
  std::string kind;  // "enter", "stay", "exit", "trigger-enter", "trigger-stay", "trigger-exit"
  std::string other;
};

// Writes every contact hook of its object into a shared journal.
class ContactJournal : public engine::Behaviour {
 public:
  std::vector<ContactEvent>* journal = nullptr;
  engine::Collision last;
  std::vector<engine::ContactPoint> lastContacts;
  engine::Vector3 enterVelocity{0, 0, 0};  // relative velocity of the latest enter

  void OnCollisionEnter(const engine::Collision& c) override {
    enterVelocity = c.relativeVelocity;
    Note("enter", c);
  }
  void OnCollisionStay(const engine::Collision& c) override { Note("stay", c); }
  void OnCollisionExit(const engine::Collision& c) override { Note("exit", c); }
  void OnTriggerEnter(engine::Collider* other) override { Note("trigger-enter", other); }
  void OnTriggerStay(engine::Collider* other) override { Note("trigger-stay", other); }
  void OnTriggerExit(engine::Collider* other) override { Note("trigger-exit", other); }

 private:
  void Note(const char* kind, const engine::Collision& c) {
    last = c;
    lastContacts.assign(c.contacts.begin(), c.contacts.end());
    last.contacts = lastContacts;
    Note(kind, c.collider);
  }
  void Note(const char* kind, engine::Collider* other) {
    if (journal) journal->push_back({engine::Time::frameCount(), gameObject()->name, kind, other->gameObject()->name});
  }
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  // A static box; rotation in Euler degrees.
  engine::BoxCollider* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                           engine::Vector3 euler = {0, 0, 0}, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // A dynamic ball of radius `radius`.
  engine::Rigidbody* Ball(const std::string& name, engine::Vector3 position, float radius = 0.5f) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    return go->AddComponent<engine::Rigidbody>();
  }
  ContactJournal* Journal(engine::Component* on) {
    auto* j = on->gameObject()->AddComponent<ContactJournal>();
    j->journal = &events;
    return j;
  }
  // Events matching `self` and `kind`.
  int Count(const std::string& self, const std::string& kind, const std::string& other = "") const {
    int n = 0;
    for (const auto& e : events)
      if (e.self == self && e.kind == kind && (other.empty() || e.other == other)) ++n;
    return n;
  }
  // Index in the journal of the first matching event, or -1.
  int Find(const std::string& self, const std::string& kind, const std::string& other) const {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].self == self && events[i].kind == kind && events[i].other == other) return static_cast<int>(i);
    return -1;
  }

  std::vector<ContactEvent> events;
};

}  // namespace physics_test
