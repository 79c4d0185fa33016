// Resources: game data loaded by path, without extension, from assets/ (and the build's generated assets).
// Typed loads go through a loader registered per type by the module that owns the type; results are cached.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/field_binder.h"

namespace engine {

class Resources {
 public:
  // Where assets/ and the generated assets live (flags and tests may change them).
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& Roots();

  // The file for a resource path, trying each extension in order ("" means the path as given).
  static std::optional<std::filesystem::path> FindFile(const std::string& path,
                                                       const std::vector<std::string>& extensions);
  // Text of path + .txt, .tsv, .json or as given; empty when missing (with one log line).
  static std::optional<std::string> LoadText(const std::string& path);
  // Parsed JSON of path + .json; empty when missing or malformed (the log line names the file and place).
  static std::shared_ptr<const nlohmann::json> LoadJson(const std::string& path);

  // Typed loading: the module owning T registers how to load it.
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;
  template <class T>
  static void RegisterLoader(Loader<T> loader) {
    Loaders()[typeid(T)] = [loader](const std::string& p) -> std::shared_ptr<void> { return loader(p); };
  }
  // The resource at `path` as a T, or null when missing (one log line per missing path).
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
  }
  static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
  // Drops every cached resource (tests).
  static void ClearCache();

 private:
  static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Loaders();
};

// An editor-set reference to a resource: the path as written in scene files and the loaded value.
template <class T>
class AssetRef final : public AssetField {
 public:
  AssetRef() = default;
  AssetRef(std::shared_ptr<T> value) : value_(std::move(value)) {}
  const std::string& GetPath() const override { return path_; }
  void SetPath(const std::string& path) override {
    path_ = path;
    value_ = path.empty() ? nullptr : Resources::Load<T>(path);
  }
  std::shared_ptr<void> GetErased() const override { return value_; }
  void SetErased(const std::string& path, std::shared_ptr<void> value) override {
    path_ = path;
    value_ = std::static_pointer_cast<T>(value);
  }
  T* get() const { return value_.get(); }
  T* operator->() const { return value_.get(); }
  explicit operator bool() const { return value_ != nullptr; }
  const std::shared_ptr<T>& shared() const { return value_; }
  void Set(std::shared_ptr<T> value, std::string path = {}) {
    value_ = std::move(value);
    path_ = std::move(path);
  }

 private:
  std::string path_;
  std::shared_ptr<T> value_;
};

}  // namespace engine
