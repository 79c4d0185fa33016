// Diagnostic log lines: to stderr by default, capturable by tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { INFO, WARNING, ERROR };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Replaces where lines go (nullptr restores stderr). Returns the previous sink.
using Sink = std::function<void(LogLevel, std::string_view)>;
Sink SetSink(Sink sink);
// Silences INFO lines on stderr (warnings and errors still print).
void SetQuiet(bool quiet);
}  // namespace Log

}  // namespace engine
