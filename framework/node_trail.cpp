#include "framework/node_trail.h"

#include "engine/render/trail_renderer.h"

namespace Quarno {

void Node_Trail::EnableTrail(Node* node, bool clear) {
  engine::TrailRenderer* t = node->components.trailRenderer;
  if (!t) return;
  t->SetEnabled(true);
  if (clear) t->Clear();
}

void Node_Trail::DisableTrail(Node* node) {
  if (engine::TrailRenderer* t = node->components.trailRenderer) t->SetEnabled(false);
}

void Node_Trail::ClearTrail(Node* node) {
  if (engine::TrailRenderer* t = node->components.trailRenderer) t->Clear();
}

}  // namespace Quarno
