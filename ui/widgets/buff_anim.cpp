/*
 * Registers BuffAnim, a Node with no additions, as a component.
 */
#include "ui/widgets/buff_anim.h"

#include "engine/core/registry.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::BuffAnim);
