#include "engine/render/default_materials.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::DefaultMaterials {
namespace {
std::shared_ptr<Material> Overlay(const char* name) {
  auto m = Material::Create(Shader::Unlit());
  m->transparent = true;
  m->fog = false;
  m->doubleSided = true;
  m->name = name;
  return m;
}
}  // namespace

const Material& Mesh() {
  static const std::shared_ptr<Material> m = [] {
    auto mat = Material::Create(Shader::Lit());
    mat->name = "Default-Lit";
    return mat;
  }();
  return *m;
}

const Material& Sprite() {
  static const std::shared_ptr<Material> m = Overlay("Default-Sprite");
  return *m;
}

const Material& Ribbon() {
  static const std::shared_ptr<Material> m = Overlay("Default-Line");
  return *m;
}

const std::shared_ptr<Texture>& ParticleTexture() {
  static const std::shared_ptr<Texture> t = [] {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        uint8_t* p = &px[(y * n + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(std::lround(std::pow(a, 1.5f) * 255));
      }
    auto tex = Texture::Create(n, n, px.data());
    tex->name = "Default-Particle";
    return tex;
  }();
  return t;
}

const Material& Particle() {
  static const std::shared_ptr<Material> m = [] {
    auto mat = Overlay("Default-Particle");
    mat->mainTexture = ParticleTexture();
    return mat;
  }();
  return *m;
}

}  // namespace engine::DefaultMaterials
