// Material_Color: a material's "_Color", always opaque.
#pragma once

#include "engine/core/types.h"

namespace engine {
class Material;
}

namespace Quarno {

struct Material_Color {
  // "_Color" to (r, g, b, 1).
  static void SetColor(engine::Material* material, double r, double g, double b);
  // Only the red, green and blue of `color`: the alpha stays 1.
  static void SetColor(engine::Material* material, const engine::Color& color) {
    SetColor(material, color.r, color.g, color.b);
  }
};

}  // namespace Quarno
