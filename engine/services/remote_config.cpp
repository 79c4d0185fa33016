#include "engine/services/remote_config.h"

#include <charconv>
#include <chrono>

#include "engine/core/log.h"
#include "engine/services/service_queue.h"
#include "engine/services/service_record.h"
#include "engine/storage/atomic_file.h"

namespace engine {
namespace {
constexpr const char* kService = "remoteConfig";
}

std::optional<int64_t> RemoteValueAsLong(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return value.get<int64_t>();
  }
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    int64_t out = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
  }
  return std::nullopt;
}

RemoteConfig& RemoteConfig::Get() {
  static RemoteConfig config;
  return config;
}

RemoteConfig::~RemoteConfig() { JoinWorker(); }

void RemoteConfig::Configure(const RemoteConfigSettings& settings) {
  std::lock_guard lock(mutex_);
  settings_ = settings;
}

void RemoteConfig::SetStoreFile(const std::string& path) {
  std::map<std::string, nlohmann::json> active;
  if (!path.empty()) {
    std::string error;
    if (auto text = AtomicFile::ReadAll(path, &error)) {
      try {
        const nlohmann::json file = nlohmann::json::parse(*text);
        if (!file.is_object() || !file.contains("active") || !file["active"].is_object())
          throw std::runtime_error("expected an object with an \"active\" object");
        for (const auto& [key, value] : file["active"].items()) active[key] = value;
      } catch (const std::exception& e) {
        Log::Error("remote config: " + path + " is damaged (" + e.what() + "); using the defaults");
        active.clear();
      }
    }
  }
  std::lock_guard lock(mutex_);
  storeFile_ = path;
  active_ = std::move(active);
}

void RemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> continuation) {
  ServiceRecord::Add(kService, "CheckDependencies");
  DependencyStatus status;
  double latency;
  {
    std::lock_guard lock(mutex_);
    status = settings_.dependencies;
    latency = settings_.dependencyLatency;
  }
  std::lock_guard lock(workerMutex_);
  workers_.emplace_back([status, latency, continuation = std::move(continuation)] {
    if (latency > 0) std::this_thread::sleep_for(std::chrono::duration<double>(latency));
    ServiceRecord::Add(kService, "onDependencyChecked", status == DependencyStatus::AVAILABLE ? "available" : "unavailable");
    if (!continuation) return;
    try {
      continuation(status);
    } catch (const std::exception& e) {
      Log::Error(std::string("remote config: the dependency continuation threw: ") + e.what());
    }
  });
}

void RemoteConfig::SetDefaults(std::map<std::string, nlohmann::json> defaults, std::function<void()> onDone) {
  ServiceRecord::Add(kService, "SetDefaults", std::to_string(defaults.size()) + " keys");
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
    generation = generation_;
  }
  ServiceQueue::Post([this, generation, onDone = std::move(onDone)] {
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
    }
    ServiceRecord::Add(kService, "onDefaultsSet");
    if (onDone) onDone();
  });
}

void RemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void()> onDone) {
  ServiceRecord::Add(kService, "Fetch", "cacheExpiration=" + std::to_string(static_cast<int64_t>(cacheExpirationSeconds)));
  RemoteConfigSettings s;
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    status_ = FetchStatus::PENDING;
    s = settings_;
    generation = generation_;
  }
  ServiceQueue::Post([this, generation, s, onDone = std::move(onDone)] {
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
      if (s.fetchSucceeds) {
        fetched_ = s.values;
        hasFetched_ = true;
        status_ = FetchStatus::SUCCESS;
        failureReason_.clear();
      } else {
        status_ = FetchStatus::FAILURE;
        failureReason_ = s.failureReason;
      }
    }
    ServiceRecord::Add(kService, "onFetched", s.fetchSucceeds ? "success" : "failure: " + s.failureReason);
    if (onDone) onDone();
  }, s.fetchLatency);
}

FetchStatus RemoteConfig::lastFetchStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::string RemoteConfig::lastFetchFailureReason() const {
  std::lock_guard lock(mutex_);
  return failureReason_;
}

void RemoteConfig::Activate(std::function<void(bool)> onDone) {
  ServiceRecord::Add(kService, "Activate");
  bool changed = false;
  std::string file;
  nlohmann::json stored;
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    generation = generation_;
    if (hasFetched_) {
      changed = active_ != fetched_;
      active_ = fetched_;
      hasFetched_ = false;
      file = storeFile_;
      stored["active"] = nlohmann::json(active_);
    }
  }
  if (!file.empty()) {
    if (auto r = AtomicFile::Write(file, stored.dump(2) + "\n"); !r)
      Log::Error("remote config: cannot keep the active values in " + file + ": " + r.error);
  }
  ServiceQueue::Post([this, generation, changed, onDone = std::move(onDone)] {
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
    }
    ServiceRecord::Add(kService, "onActivated", changed ? "changed" : "unchanged");
    if (onDone) onDone(changed);
  });
}

std::optional<int64_t> RemoteConfig::GetLong(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return RemoteValueAsLong(it->second);
  if (auto it = defaults_.find(key); it != defaults_.end()) return RemoteValueAsLong(it->second);
  return std::nullopt;
}

void RemoteConfig::JoinWorker() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(workerMutex_);
    workers.swap(workers_);
  }
  for (auto& t : workers)
    if (t.joinable()) t.join();
}

void RemoteConfig::Reset() {
  JoinWorker();
  std::lock_guard lock(mutex_);
  ++generation_;
  settings_ = RemoteConfigSettings{};
  defaults_.clear();
  active_.clear();
  fetched_.clear();
  hasFetched_ = false;
  status_ = FetchStatus::NONE;
  failureReason_.clear();
  storeFile_.clear();
}

}  // namespace engine
