// BuffAnim: the effect a buff bubble leaves where it was tapped; its look is the prefab's.
#pragma once

#include "framework/node.h"

namespace Quarno::Application::Widgets {

class BuffAnim : public Node {};

}  // namespace Quarno::Application::Widgets
