// Node_Trail: switching a node's trail renderer on and off and erasing its points.
#pragma once

#include "framework/node.h"

namespace Quarno {

struct Node_Trail {
  // On, and with `clear` its points erased first.
  static void EnableTrail(Node* node, bool clear = true);
  static void DisableTrail(Node* node);
  static void ClearTrail(Node* node);
};

}  // namespace Quarno
