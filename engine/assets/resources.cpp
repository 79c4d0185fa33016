#include "engine/assets/resources.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/text_asset.h"
#include "engine/core/log.h"

namespace engine {
namespace {
std::vector<std::filesystem::path>& RootList() {
  static std::vector<std::filesystem::path> roots = {SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR};
  return roots;
}
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  return cache;
}
std::map<std::string, std::shared_ptr<const nlohmann::json>>& JsonCache() {
  static std::map<std::string, std::shared_ptr<const nlohmann::json>> cache;
  return cache;
}
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}
const bool textAssetLoader = [] {
  Resources::RegisterLoader<TextAsset>([](const std::string& path) -> std::shared_ptr<TextAsset> {
    auto text = Resources::LoadText(path);
    return text ? std::make_shared<TextAsset>(TextAsset{std::move(*text)}) : nullptr;
  });
  return true;
}();
void ReportMissing(const std::string& what) {
  if (Reported().insert(what).second) Log::Warning("resource not found: " + what);
}
// A resource path stays inside the asset roots.
bool SafePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}
}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
  RootList() = std::move(roots);
  ClearCache();
}

const std::vector<std::filesystem::path>& Resources::Roots() { return RootList(); }

std::optional<std::filesystem::path> Resources::FindFile(const std::string& path,
                                                          const std::vector<std::string>& extensions) {
  if (!SafePath(path)) return std::nullopt;
  for (const auto& root : RootList())
    for (const auto& ext : extensions) {
      std::filesystem::path p = root / (path + ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  auto file = FindFile(path, {".txt", ".tsv", ".json", ""});
  if (!file) {
    ReportMissing(path);
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(const std::string& path) {
  auto& cache = JsonCache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto file = FindFile(path, {".json", ""});
  if (!file) {
    ReportMissing(path);
    return nullptr;
  }
  // Parsed from memory: the stream adapter reads a character at a time and costs about twice as much.
  std::string text;
  {
    std::ifstream in(*file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
      Log::Error(file->string() + ": cannot read");
      return nullptr;
    }
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
  }
  try {
    auto j = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    cache[path] = j;
    return j;
  } catch (const nlohmann::json::exception& e) {
    Log::Error(file->string() + ": " + e.what());
    return nullptr;
  }
}

std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Resources::Loaders() {
  static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
  return loaders;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path) {
  auto key = std::make_pair(type, path);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto loader = Loaders().find(type);
  if (loader == Loaders().end()) {
    Log::Error(std::string("no resource loader for type ") + type.name() + " (" + path + ")");
    return nullptr;
  }
  std::shared_ptr<void> value = SafePath(path) ? loader->second(path) : nullptr;
  if (!value) {
    ReportMissing(path);
    return nullptr;
  }
  cache[key] = value;
  return value;
}

void Resources::ClearCache() {
  Cache().clear();
  JsonCache().clear();
  Reported().clear();
}

}  // namespace engine
