// Scene and prefab files: object trees with their components and field values, as JSON.
//
//   { "objects": [
//     { "name": "Canvas", "active": true, "tag": "Untagged", "layer": 5,
//       "components": [ { "RectTransform": { "sizeDelta": [1080, 1920] } }, { "Canvas": {} } ],
//       "children": [ ... ] },
//     { "prefab": "prefabs/run/plate", "name": "PlateTemplate", "active": false,
//       "components": [ { "Plate": { "speed": 2 } } ] } ] }
//
// Object references are paths from the file's top level ("Canvas/Menu/Start"); asset references are resource
// paths. A prefab file has exactly one top-level object; a prefab entry's "components" override or add fields
// on the prefab's top object, and its "children" are added under it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/game_object.h"

namespace engine {

// The outcome of building objects from a file: the top-level objects, or an error naming the file and JSON path.
struct BuildResult {
  std::vector<GameObject*> objects;
  std::string error;
  bool ok() const { return error.empty(); }
};

namespace SceneFile {
// Builds the file's objects under `parent` (the top level when null). The objects stay dormant (no hooks)
// until the caller wakes them with World::WakeDormant. On error nothing is left behind.
BuildResult BuildDormant(const nlohmann::json& file, const std::string& fileName, Transform* parent = nullptr);
// Reads and builds a file by resource path ("scenes/Application", "prefabs/run/plate"), dormant.
BuildResult BuildDormantFromResource(const std::string& path, Transform* parent = nullptr);
// Builds a prefab by resource path under `parent` and wakes it; null (with a log line) on error.
GameObject* InstantiatePrefab(const std::string& path, Transform* parent = nullptr);
// Writes objects back as a file (references inside them as paths, outside ones as null).
nlohmann::json Write(const std::vector<GameObject*>& objects);
}  // namespace SceneFile

}  // namespace engine
