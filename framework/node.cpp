#include "framework/node.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "framework/pool.h"
#include "engine/physics/rigidbody.h"

namespace Quarno {

void Node::Awake() {
  FillComponents();
  OnStart();
}

void Node::Start() { StartStep(); }

void Node::StartStep() {
  if (states.create || autocreate)
    Create(true);
  else
    Destroy(false);
}

void Node::OnDisable() { StopTweens(false); }

Node* Node::Create(bool action) {
  if (states.create) return this;
  states.create = true;
  gameObject()->SetActive(true);
  if (action) {
    if (engine::Rigidbody* body = components.rigidBody) {
      body->SetVelocity(engine::Vector3(0));
      body->SetAngularVelocity(engine::Vector3(0));
    }
    OnCreate();
  }
  return this;
}

void Node::Destroy(bool action) {
  if (!states.create && action) return;
  states.create = false;
  gameObject()->SetActive(false);
  if (states.pool && pool) pool->Destroy(poolIndex);
  if (action) {
    StopTweens(true);
    OnDestroyed();
  }
}

void Node::Bind(engine::FieldBinder& b) {
  b.Field("autocreate", autocreate);
  b.Field("states", states);
  b.Field("uiColorIndex", uiColorIndex);
}

void Node_Pause::Pause(Node* node) {
  Node::Pause& p = node->pause;
  if (p.state) return;
  p.state = true;
  if (engine::Rigidbody* body = node->components.rigidBody) {
    p.velocity = body->velocity();
    p.angularVelocity = body->angularVelocity();
    p.wasKinematic = body->isKinematic();
    body->SetKinematic(true);
  } else {
    p.velocity = p.angularVelocity = engine::Vector3(0);
  }
  node->PauseTweens();
}

void Node_Pause::Resume(Node* node) {
  Node::Pause& p = node->pause;
  if (!p.state) return;
  p.state = false;
  if (engine::Rigidbody* body = node->components.rigidBody) {
    // A body that was kinematic before the pause stays kinematic.
    body->SetKinematic(p.wasKinematic);
    body->SetVelocity(p.velocity);
    body->SetAngularVelocity(p.angularVelocity);
  }
  node->ResumeTweens();
}

ENGINE_REGISTER_COMPONENT(Quarno::Node);

}  // namespace Quarno
