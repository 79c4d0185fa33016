#include "engine/scene/json_format.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

bool IsShortNumericArray(const Json& v) {
  if (!v.is_array() || v.empty() || v.size() > kJsonInlineArrayMax) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  return true;
}

std::string Scalar(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

void Write(const Json& v, int depth, std::string& out) {
  const std::string inner(static_cast<size_t>(depth + 1) * 2, ' ');
  const std::string outer(static_cast<size_t>(depth) * 2, ' ');
  if (v.is_object()) {
    if (v.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!first) out += ",\n";
      first = false;
      out += inner;
      out += Scalar(Json(it.key()));
      out += ": ";
      Write(it.value(), depth + 1, out);
    }
    out += "\n" + outer + "}";
  } else if (v.is_array()) {
    if (v.empty()) {
      out += "[]";
    } else if (IsShortNumericArray(v)) {
      out += "[";
      for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ", ";
        out += Scalar(v[i]);
      }
      out += "]";
    } else {
      out += "[\n";
      for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ",\n";
        out += inner;
        Write(v[i], depth + 1, out);
      }
      out += "\n" + outer + "]";
    }
  } else {
    out += Scalar(v);
  }
}

}  // namespace

std::string FormatJson(const nlohmann::ordered_json& value) {
  std::string out;
  Write(value, 0, out);
  out += "\n";
  return out;
}

std::optional<std::string> FormatJsonText(std::string_view text, std::string* error) {
  try {
    return FormatJson(nlohmann::ordered_json::parse(text.begin(), text.end()));
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
