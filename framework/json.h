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
};

}  // namespace Quarno
