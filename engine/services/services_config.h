// The stand-ins' configuration file, <data dir>/services.json. Every section is optional:
//
//   { "settings": { "sdkKey": "...", "analyticsKey": "..." },          // the game's service settings
//     "urls": { "socialPage": "https://..." },                          // addresses the game may open
//     "ads": { "init": "success" | "never", "initDelay": 0.5,
//              "loadLatency": 1.0, "fillRate": 1.0,
//              "loadOutcomes": { "interstitial": ["fill", "noFill"], "rewarded": ["fill"] },
//              "show": "player" | "watch" | "watchLateReward" | "close" | "fail", "showSeconds": 5,
//              "showOutcomes": ["watch", "close"], "seed": 1 },
//     "remoteConfig": { "dependencies": "available" | "unavailable", "values": { "key": 600 },
//                       "fetchLatency": 0.5, "fetch": "success" | "failure", "failureReason": "..." },
//     "review": { "request": "success" | "error", "launch": "success" | "error", "latency": 0.2 },
//     "analytics": { "files": true } }
//
// A malformed file or value is reported with the file and the JSON path, and the default is kept.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Reads services.json into the stand-ins and keeps the game's settings.
class ServicesConfig {
 public:
  // Applies `file` (a parsed services.json named `fileName` in messages) to every stand-in. `desktop` picks the
  // default for how shown ads end (the player decides on the desktop). Returns the problems found ("" = none).
  static std::vector<std::string> Apply(const nlohmann::json& file, const std::string& fileName, bool desktop);
  // Reads and applies a file; a missing file applies the defaults silently.
  static std::vector<std::string> Load(const std::string& path, bool desktop);

  // A game setting from the "settings" section, or `fallback` (the game's built-in value) when absent.
  static std::string Setting(const std::string& name, const std::string& fallback);
  // Sets one game setting (tests, start-up code).
  static void SetSetting(const std::string& name, const std::string& value);
  // Whether analytics write their JSON lines files ("analytics": { "files": ... }, default true).
  static bool analyticsFiles();

  static void Reset();
};

}  // namespace engine
