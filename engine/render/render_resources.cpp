// Resource loaders for the render types: textures and sprites (.png, .svg), meshes (builtin/<shape>, .json,
// .obj), materials (.json) and custom shaders (.frag). Without a renderer (headless) a loaded picture keeps
// only its size: nothing draws its pixels, and the few that read them decode the file again.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_device.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::shared_ptr<Mesh> LoadMesh(const std::string& path) {
  if (path.rfind("builtin/", 0) == 0) return Mesh::Builtin(path.substr(8));
  auto file = Resources::FindFile(path, {".json", ".obj"});
  if (!file) return nullptr;
  auto text = ReadFile(*file);
  std::string error = "cannot read";
  std::shared_ptr<Mesh> mesh;
  if (text) mesh = file->extension() == ".obj" ? Mesh::FromObj(*text, &error) : Mesh::FromJson(*text, &error);
  if (!mesh) {
    Log::Error(file->string() + ": " + error);
    return nullptr;
  }
  mesh->name = path;
  return mesh;
}

std::shared_ptr<Material> LoadMaterial(const std::string& path) {
  auto file = Resources::FindFile(path, {".json"});
  if (!file) return nullptr;
  auto text = ReadFile(*file);
  std::string error = "cannot read";
  std::shared_ptr<Material> material = text ? Material::FromJson(*text, &error) : nullptr;
  if (!material) {
    Log::Error(file->string() + ": " + error);
    return nullptr;
  }
  material->name = path;
  return material;
}

std::shared_ptr<Shader> LoadShader(const std::string& path) {
  auto file = Resources::FindFile(path, {".frag", ".glsl"});
  if (!file) return nullptr;
  auto text = ReadFile(*file);
  if (!text) return nullptr;
  return Shader::FromSource(path, *text);
}

// The texture of a sprite's picture alone: its own texture, or a copy of its rectangle of a shared sheet (meshes and
// materials map the whole texture).
std::shared_ptr<Texture> SpriteTexture(const Sprite& sprite) {
  const auto& t = sprite.texture;
  const int x = static_cast<int>(sprite.rect.x), y = static_cast<int>(sprite.rect.y);
  const int w = static_cast<int>(sprite.rect.width), h = static_cast<int>(sprite.rect.height);
  if (!t || (x == 0 && y == 0 && w == t->width() && h == t->height())) return t;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  const bool resident = t->pixelsResident();
  const auto& src = t->pixels();
  for (int row = 0; row < h; ++row)
    std::copy_n(&src[(static_cast<size_t>(y + row) * t->width() + x) * 4], static_cast<size_t>(w) * 4,
                &rgba[static_cast<size_t>(row) * w * 4]);
  if (!resident) t->ReleasePixels();
  auto copy = Texture::Create(w, h, rgba.data());
  copy->filterMode = t->filterMode;
  copy->name = sprite.name;
  return copy;
}

const bool registered = [] {
  Resources::RegisterLoader<Sprite>([](const std::string& p) {
    auto sprite = Sprite::Load(p);
    if (sprite && sprite->texture && !RenderDevices::Current()) sprite->texture->ReleasePixels();
    return sprite;
  });
  Resources::RegisterLoader<Texture>([](const std::string& p) -> std::shared_ptr<Texture> {
    auto sprite = Resources::Load<Sprite>(p);
    return sprite ? SpriteTexture(*sprite) : nullptr;
  });
  Resources::RegisterLoader<Mesh>(LoadMesh);
  Resources::RegisterLoader<Material>(LoadMaterial);
  Resources::RegisterLoader<Shader>(LoadShader);
  return true;
}();

}  // namespace
}  // namespace engine
