// Fills numbered placeholders ("{0}", "{1}", ...) in display texts and table formats.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Quarno {

// `format` with every "{n}" replaced by args[n]; a placeholder without an argument, or any other brace, stays as is.
std::string TextFormat(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace Quarno
