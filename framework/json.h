// Reads JSON text into a value of any type nlohmann-json can convert (a from_json for the type).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Quarno {

// JSON resource reader.
class Json {
 public:
  // The text resource "Json/<filename>" read as a T; nothing when it is missing or does not parse (logged
  // with the resource name and the place in the text).
  template <class T>
  static std::optional<T> Get(const std::string& filename) {
    const std::string path = ResourcePath(filename);
    const auto text = LoadText(path);
    if (!text) return std::nullopt;
    std::string error;
    auto value = Parse<T>(*text, &error);
    if (!value) LogError(path, error);
    return value;
  }

  // `text` read as a T; nothing, with the reason (and the place in the text) in `error`, when it is not
  // valid JSON or does not fit T.
  template <class T>
  static std::optional<T> Parse(std::string_view text, std::string* error = nullptr) {
    try {
      return nlohmann::json::parse(text).get<T>();
    } catch (const nlohmann::json::exception& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }

 private:
  static std::string ResourcePath(const std::string& filename) { return "Json/" + filename; }
  static std::optional<std::string> LoadText(const std::string& path);
  static void LogError(const std::string& path, const std::string& error);
};

}  // namespace Quarno
