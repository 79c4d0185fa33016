#include "data/ball_parameters.h"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"

namespace Quarno {

namespace {

bool ReadList(const nlohmann::json& json, const char* key, std::vector<BallMesh>& out, std::string* error) {
  const auto it = json.find(key);
  if (it == json.end()) return true;
  if (!it->is_array()) {
    if (error) *error = std::string("\"") + key + "\" is not a list";
    return false;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& entry = (*it)[i];
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    const auto mesh = entry.is_object() ? entry.find("mesh") : entry.end();
    if (!entry.is_object() || name == entry.end() || !name->is_string() || mesh == entry.end() || !mesh->is_string()) {
      if (error) *error = std::string("\"") + key + "\" entry " + std::to_string(i) + " needs a \"name\" and a \"mesh\" text";
      return false;
    }
    BallMesh m{name->get<std::string>(), mesh->get<std::string>(), nullptr};
    m.mesh = engine::Resources::Load<engine::Mesh>(m.path);
    if (!m.mesh) {
      if (error) *error = "the mesh \"" + m.path + "\" of \"" + m.name + "\" is missing";
      return false;
    }
    out.push_back(std::move(m));
  }
  return true;
}

std::shared_ptr<engine::Material> LoadMaterial(const nlohmann::json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string() || it->get<std::string>().empty()) return nullptr;
  return engine::Resources::Load<engine::Material>(it->get<std::string>());
}

}  // namespace

std::optional<BallParameters> BallParameters::FromJson(const nlohmann::json& json, std::string* error) {
  if (!json.is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  BallParameters set;
  if (!ReadList(json, "meshs", set.meshs, error) || !ReadList(json, "ballMeshes", set.ballMeshes, error))
    return std::nullopt;
  set.open = LoadMaterial(json, "open");
  set.unopen = LoadMaterial(json, "unopen");
  return set;
}

std::optional<BallParameters> BallParameters::Load(const std::string& path, std::string* error) {
  const auto json = engine::Resources::LoadJson(path);
  if (!json) {
    if (error) *error = "missing or not JSON";
    return std::nullopt;
  }
  return FromJson(*json, error);
}

}  // namespace Quarno
