#include "engine/storage/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

struct DirectoryState {
  std::mutex mutex;
  std::string overridePath;
};

DirectoryState& State() {
  static DirectoryState state;
  return state;
}

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return ".";
}

std::string DefaultPath() {
  // Only an absolute XDG_DATA_HOME counts; a relative one is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    return (std::filesystem::path(xdg) / "slopemerge").string();
  return (std::filesystem::path(HomeDirectory()) / ".local" / "share" / "slopemerge").string();
}

}  // namespace

std::string DataDirectory::Path() {
  DirectoryState& s = State();
  std::lock_guard lock(s.mutex);
  return s.overridePath.empty() ? DefaultPath() : s.overridePath;
}

std::string DataDirectory::File(const std::string& name) { return (std::filesystem::path(Path()) / name).string(); }

bool DataDirectory::Ensure(std::string* error) {
  const std::string path = Path();
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!ec && std::filesystem::is_directory(path, ec)) return true;
  if (error) *error = "cannot create data directory " + path + ": " + (ec ? ec.message() : "not a directory");
  return false;
}

void DataDirectory::Set(const std::string& path) {
  DirectoryState& s = State();
  std::lock_guard lock(s.mutex);
  s.overridePath = path;
}

void DataDirectory::Reset() { Set(""); }

}  // namespace engine
