#include "framework/node_progress.h"

#include "engine/ui/image.h"

namespace Quarno {

float Node_Progress::GetProgress(const Node* node) {
  const engine::Image* i = node->components.imageRenderer;
  return i ? i->fillAmount : 0.0f;
}

void Node_Progress::SetProgress(Node* node, double value) {
  if (engine::Image* i = node->components.imageRenderer) i->fillAmount = static_cast<float>(value);
}

}  // namespace Quarno
