#include "app/run/entity.h"

#include "app/run/character.h"
#include "app/run/run_links.h"
#include "app/slope_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace Quarno::Application::Entities {

SlopeController* Entity::Scene() {
  if (SlopeController* s = controller.Get()) return s;
  SlopeController* s = Run::Scene();
  if (s) controller = s;
  return s;
}

void Entity::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("controller", controller);
}

void Element::Bind(engine::FieldBinder& b) {
  Entity::Bind(b);
  b.Field("lengthOfDeath", lengthOfDeath);
}

void Element::Update() {
  if (!states.create || Run::State() != AppState::GAME) return;
  Character* ball = Run::Ball(Scene());
  if (!ball || ball == this || !ball->states.create) return;
  Recycle(ball->transform()->position().z);
}

void Element::Recycle(float ballZ) {
  if (!states.create) return;
  if (transform()->position().z >= ballZ - static_cast<float>(lengthOfDeath)) return;
  DestroyChildNodes();
  Destroy(true);
}

void Element::DestroyChildNodes() {
  // Destroying a child detaches nothing (Node::Destroy only hides it), so the list stays as it is; Destroy
  // on a node that is not live does nothing, which keeps an already released coin from being released twice.
  const auto& children = transform()->children();
  for (size_t i = 0; i < children.size(); ++i) {
    engine::Transform* child = children[i];
    if (!child) continue;
    if (Node* node = child->gameObject()->GetComponent<Node>()) node->Destroy(true);
  }
}

ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Entity);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Element);

}  // namespace Quarno::Application::Entities
