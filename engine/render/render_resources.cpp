// Resource loaders for the render types: textures and sprites (.png, .svg), meshes (builtin/<shape>, .json,
// .obj), materials (.json) and custom shaders (.frag).
#include <fstream>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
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

const bool registered = [] {
  Resources::RegisterLoader<Sprite>([](const std::string& p) { return Sprite::Load(p); });
  Resources::RegisterLoader<Texture>([](const std::string& p) -> std::shared_ptr<Texture> {
    auto sprite = Resources::Load<Sprite>(p);
    return sprite ? sprite->texture : nullptr;
  });
  Resources::RegisterLoader<Mesh>(LoadMesh);
  Resources::RegisterLoader<Material>(LoadMaterial);
  Resources::RegisterLoader<Shader>(LoadShader);
  return true;
}();

}  // namespace
}  // namespace engine
