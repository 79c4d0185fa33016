#include "framework/json.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace Quarno {

std::optional<std::string> Json::LoadText(const std::string& path) { return engine::Resources::LoadText(path); }

void Json::LogError(const std::string& path, const std::string& error) { engine::Log::Error(path + ": " + error); }

}  // namespace Quarno
