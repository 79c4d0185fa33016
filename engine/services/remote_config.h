// Stand-in for the remote-configuration client: defaults, fetch (configured values, latency, success or
// failure), activate (the active values are kept in the data directory, so a start sees what an earlier start
// activated) and typed reads. The dependency check continues on a worker thread, as the real client does;
// every other continuation runs on the main thread on a later frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The dependency check's answer.
enum class DependencyStatus { AVAILABLE, UNAVAILABLE };

// The last fetch's state.
enum class FetchStatus { NONE, PENDING, SUCCESS, FAILURE };

// How the stand-in behaves; from services.json, a test or code.
struct RemoteConfigSettings {
  DependencyStatus dependencies = DependencyStatus::AVAILABLE;
  double dependencyLatency = 0.0;        // real seconds the worker waits before answering
  std::map<std::string, nlohmann::json> values;  // what a successful fetch brings
  double fetchLatency = 0.5;             // seconds from Fetch to its answer
  bool fetchSucceeds = true;
  std::string failureReason = "network unavailable";
};

// The remote-configuration stand-in (one per process). Reads, SetDefaults and CheckDependencies may be called
// from any thread; the rest from the main thread.
class RemoteConfig {
 public:
  static RemoteConfig& Get();
  ~RemoteConfig();

  /* CONFIGURATION */
  void Configure(const RemoteConfigSettings& settings);
  // Where the active values are kept ("" = nowhere); loads what an earlier start activated.
  // A damaged file is reported and left out (the defaults apply).
  void SetStoreFile(const std::string& path);

  /* CLIENT */
  // Checks the client's dependencies on a worker thread and runs `continuation` there with the result.
  void CheckDependencies(std::function<void(DependencyStatus)> continuation);
  // Replaces the defaults; `onDone` runs on the main thread on a later frame.
  void SetDefaults(std::map<std::string, nlohmann::json> defaults, std::function<void()> onDone = {});
  // Fetches the configured values; `onDone` runs on the main thread when the answer comes.
  void Fetch(double cacheExpirationSeconds, std::function<void()> onDone = {});
  FetchStatus lastFetchStatus() const;
  std::string lastFetchFailureReason() const;
  // Makes the fetched values active and keeps them; `onDone(changed)` runs on the main thread later.
  void Activate(std::function<void(bool changed)> onDone = {});
  // The active value, else the default, as a whole number; nothing when missing or not a whole number
  // (a number with a fraction, text that is not a whole number, or out of the 64-bit range).
  std::optional<int64_t> GetLong(const std::string& key) const;

  // Waits for the worker thread (tests, shutdown).
  void JoinWorker();
  // Back to a fresh client with default settings, no defaults and no active values (tests).
  void Reset();

 private:
  mutable std::mutex mutex_;
  RemoteConfigSettings settings_;
  std::map<std::string, nlohmann::json> defaults_;
  std::map<std::string, nlohmann::json> active_;
  std::map<std::string, nlohmann::json> fetched_;
  bool hasFetched_ = false;
  FetchStatus status_ = FetchStatus::NONE;
  std::string failureReason_;
  std::string storeFile_;
  uint64_t generation_ = 0;
  std::mutex workerMutex_;
  std::vector<std::thread> workers_;
};

// A JSON value read as a whole number: an integer, or text holding one; nothing otherwise.
std::optional<int64_t> RemoteValueAsLong(const nlohmann::json& value);

}  // namespace engine
