// The one written form of scene, prefab and material files, so that they stay small and read well in review:
// two-space indentation, keys in the order written, and short numeric arrays (vectors, colours, rects) on one
// line, e.g. "anchorMin": [0, 0.5]. tools/format_json rewrites files into this form; a test keeps every shipped
// scene and prefab in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Numeric arrays of at most this many elements go on one line.
inline constexpr size_t kJsonInlineArrayMax = 16;

// The canonical text of a value, ending with a newline.
std::string FormatJson(const nlohmann::ordered_json& value);

// Parses `text` and returns its canonical text; on a parse error returns nothing and sets *error to the reason.
std::optional<std::string> FormatJsonText(std::string_view text, std::string* error = nullptr);

}  // namespace engine
