#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine::Log {
namespace {
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
Sink& CurrentSink() {
  static Sink sink;
  return sink;
}
bool quietInfo = false;
}  // namespace

Sink SetSink(Sink sink) {
  std::lock_guard lock(Mutex());
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

void SetQuiet(bool quiet) { quietInfo = quiet; }

void Write(LogLevel level, std::string_view message) {
  Sink sink;
  {
    std::lock_guard lock(Mutex());
    sink = CurrentSink();
  }
  if (sink) {
    sink(level, message);
    return;
  }
  if (level == LogLevel::INFO && quietInfo) return;
  const char* prefix = level == LogLevel::ERROR ? "error: " : level == LogLevel::WARNING ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void Info(std::string_view message) { Write(LogLevel::INFO, message); }
void Warning(std::string_view message) { Write(LogLevel::WARNING, message); }
void Error(std::string_view message) { Write(LogLevel::ERROR, message); }

}  // namespace engine::Log
