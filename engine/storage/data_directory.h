// Where every file the game writes lives: $XDG_DATA_HOME/slopemerge, else ~/.local/share/slopemerge,
// unless --data-dir names another folder.
#pragma once

#include <string>

namespace engine {

// Process-wide data directory; thread-safe.
class DataDirectory {
 public:
  // The folder in use (not created by this call).
  static std::string Path();
  // `Path()` joined with a file name.
  static std::string File(const std::string& name);
  // Creates the folder and its parents when missing; false with the reason in `error` when that fails.
  static bool Ensure(std::string* error = nullptr);
  // Uses `path` from now on (--data-dir, tests).
  static void Set(const std::string& path);
  // Back to the default location.
  static void Reset();
};

}  // namespace engine
