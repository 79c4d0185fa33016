// Whole-file reads and crash-safe whole-file writes: a reader sees either the old content or the new, never a mix.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Outcome of a file operation: success, or the reason it failed.
struct FileResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

// Atomic replacement of a file's content.
class AtomicFile {
 public:
  // Writes `bytes` to a new temporary file beside `path`, flushes it to disk, then renames it over `path`.
  // On any failure `path` keeps its previous content and the temporary file is removed.
  static FileResult Write(const std::string& path, std::string_view bytes);
  // The whole content of `path`; nothing (with the reason in `error`) when it cannot be read.
  static std::optional<std::string> ReadAll(const std::string& path, std::string* error = nullptr);
  // Moves a damaged file aside to path.damaged-<local yyyyMMdd-HHmmss>[-n], so it is never overwritten.
  // On success `error` is empty and the result is the new name; on failure the file stays where it was.
  static std::string KeepAside(const std::string& path, std::string& error);
};

}  // namespace engine
