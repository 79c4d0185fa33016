// Typed access to the preference store. Setters change memory only; callers persist with Save().
#pragma once

#include <string>
#include <string_view>

namespace Quarno {

// Static helpers over the engine's preference store. Booleans are stored as 1 and 0.
class Storage {
 public:
  // The stored integer, or `value` when the key is missing.
  static int GetInt(std::string_view key, int value = 0);
  // The stored string, or `value` when the key is missing.
  static std::string GetString(std::string_view key, std::string_view value = "");
  // True only when the stored integer is exactly 1 (missing reads 0).
  static bool GetBool(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetBool(std::string_view key, bool value);
  // Stores GetInt(key, 0) + value (wrapping at the 32-bit limits).
  static void IncreaseInt(std::string_view key, int value = 1);
  // Stores GetInt(key, 0) - value (wrapping at the 32-bit limits).
  static void DecreaseInt(std::string_view key, int value = 1);
  // Writes every pending change to disk; false when the file could not be written.
  static bool Save();
  // Deletes every key.
  static void Clear();
};

}  // namespace Quarno
