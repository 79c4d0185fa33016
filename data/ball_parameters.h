// The ball mesh set "BallParameters": the decoration meshes, the ball meshes and the two shop materials,
// each named, as one JSON resource:
//   { "meshs": [ {"name": "Crown", "mesh": "meshes/ball/crown"} ],
//     "ballMeshes": [ {"name": "Character", "mesh": "builtin/sphere"} ],
//     "open": "materials/ball-open", "unopen": "materials/ball-unopen" }
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Quarno {

// One named mesh of the set: the name the tables use, the mesh resource and the mesh loaded from it.
struct BallMesh {
  std::string name;
  std::string path;
  std::shared_ptr<engine::Mesh> mesh;
};

// The mesh set as read from its resource.
class BallParameters {
 public:
  std::vector<BallMesh> meshs;
  std::vector<BallMesh> ballMeshes;
  std::shared_ptr<engine::Material> open;    // loaded with the set; the game does not use them
  std::shared_ptr<engine::Material> unopen;

  // Reads the set and loads its meshes; nothing, with the reason in `error`, when a list or entry is malformed
  // or a mesh resource is missing.
  static std::optional<BallParameters> FromJson(const nlohmann::json& json, std::string* error = nullptr);
  // The set at resource `path`; nothing when it is missing or malformed.
  static std::optional<BallParameters> Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace Quarno
