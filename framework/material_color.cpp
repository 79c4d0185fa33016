#include "framework/material_color.h"

#include "engine/render/material.h"

namespace Quarno {

void Material_Color::SetColor(engine::Material* material, double r, double g, double b) {
  if (material)
    material->SetColor("_Color", {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f});
}

}  // namespace Quarno
