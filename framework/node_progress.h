// Node_Progress: the fill amount of a node's UI image (a progress bar or ring).
#pragma once

#include "framework/node.h"

namespace Quarno {

struct Node_Progress {
  // 0 without an image.
  static float GetProgress(const Node* node);
  static void SetProgress(Node* node, double value);
};

}  // namespace Quarno
