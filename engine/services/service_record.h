// The stand-ins' journal: every service call the game makes and every event a stand-in delivers, in order,
// so tests can assert on what the game asked for and what it was told.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One journal line: which service, what happened ("call Show" / "event Hidden"), and its details.
struct ServiceEntry {
  std::string service;  // "ads", "analytics.first", "remoteConfig", "review", "url"
  std::string name;     // "Show", "onHidden", ...
  std::string detail;   // "rewarded unit=... placement=revive"
  int64_t frame = 0;    // services frame it was written in
};

// Thread-safe journal of service calls and events.
class ServiceRecord {
 public:
  static void Add(std::string_view service, std::string_view name, std::string_view detail = {});
  // A copy of every entry (of one service when `service` is not empty).
  static std::vector<ServiceEntry> Entries(std::string_view service = {});
  // The names of one service's entries, in order ("Load", "onLoaded", ...).
  static std::vector<std::string> Names(std::string_view service);
  // How many entries of `service` have this name (and contain `detailPart` in their detail).
  static int Count(std::string_view service, std::string_view name, std::string_view detailPart = {});
  static void Clear();
};

}  // namespace engine
