// The key-value preference store: int, float and string values by key, kept in memory and written to
// <data dir>/prefs.json only by Save(). Main thread only.
//
// The file is read on first use. A damaged file (not JSON, a value of the wrong type, cut short) is moved
// aside to prefs.json.damaged-<time>, reported on stderr ("prefs: ...") and through LastLoadError(), and the
// store starts empty, so every read gives its default. Nothing ever overwrites a file that could not be read.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Process-wide preference store.
class Prefs {
 public:
  /* VALUES */
  // The stored value, or `defaultValue` when the key is missing or holds another type.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // Store a value in memory, replacing any value of any type under the key.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool Has(std::string_view key);
  static void Delete(std::string_view key);
  static void DeleteAll();

  /* FILE */
  // Writes every value to the file atomically; false (see LastSaveError) when the file was left as it was.
  static bool Save();
  // True when a value changed since the last load or successful save.
  static bool HasUnsavedChanges();
  // Reads the file again, dropping unsaved changes (what a restart does).
  static void Load();
  // Why the last load fell back to defaults; empty when it did not.
  static const std::string& LastLoadError();
  // Why the last save failed; empty when it succeeded.
  static const std::string& LastSaveError();
  // The file the store is kept in.
  static std::string FilePath();

  // Empties the store, forgets any error and points the data directory at `dir`; the next access loads from there.
  static void ResetForTests(const std::string& dir);
};

}  // namespace engine
