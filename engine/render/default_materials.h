// The materials renderers draw with when none is set, and the particle texture. Engine-internal.
#pragma once

#include <memory>

#include "engine/render/material.h"

namespace engine::DefaultMaterials {
const Material& Mesh();       // white, lit
const Material& Sprite();     // unlit, transparent, no fog, both sides
const Material& Ribbon();     // trails and lines: as Sprite
const Material& Particle();   // as Sprite, with a soft round texture
const std::shared_ptr<Texture>& ParticleTexture();
}  // namespace engine::DefaultMaterials
