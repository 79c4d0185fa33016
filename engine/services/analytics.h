// Stand-ins for the two analytics SDKs: each records events with parameters, user properties and settings
// (session timeout, API key, version name, ...) in memory for tests and, when given a file, as JSON lines in the
// data directory. Recording is thread-safe and cheap (a short lock); the file is written by a writer thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace engine {

// A parameter or setting value: whole number, number or text.
using AnalyticsValue = std::variant<int64_t, double, std::string>;

// One named parameter of an event.
struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

// What one record is.
enum class AnalyticsRecordKind { EVENT, USER_PROPERTY, SETTING };

// One recorded event, user property or setting (a property or setting has one parameter named "value").
struct AnalyticsRecord {
  AnalyticsRecordKind kind = AnalyticsRecordKind::EVENT;
  int64_t time = 0;  // wall-clock seconds since 1970 (UTC) when recorded
  std::string name;
  std::vector<AnalyticsParameter> parameters;

  // The parameter's value as text ("" when the record has no such parameter).
  std::string Parameter(std::string_view name) const;
};

// Setting names the game uses.
namespace AnalyticsSettings {
inline constexpr const char* kCollectionEnabled = "collectionEnabled";
inline constexpr const char* kSessionTimeoutSeconds = "sessionTimeoutSeconds";
inline constexpr const char* kApiKey = "apiKey";
inline constexpr const char* kVersionName = "versionName";
}  // namespace AnalyticsSettings

// One analytics SDK stand-in. Every method may be called from any thread.
class AnalyticsSink {
 public:
  explicit AnalyticsSink(std::string name);
  ~AnalyticsSink();
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  // The two SDK stand-ins of the game ("first" and "second").
  static AnalyticsSink& First();
  static AnalyticsSink& Second();

  const std::string& name() const { return name_; }

  /* RECORDING */
  void LogEvent(std::string_view event, std::initializer_list<AnalyticsParameter> parameters = {});
  void LogEvent(std::string_view event, std::vector<AnalyticsParameter> parameters);
  void SetUserProperty(std::string_view property, std::string_view value);
  // A setting of the SDK (see AnalyticsSettings); secrets (the API key) never reach the file in the clear.
  void SetSetting(std::string_view setting, AnalyticsValue value);

  /* READING (tests) */
  std::vector<AnalyticsRecord> Records() const;
  // The events of that name, in order.
  std::vector<AnalyticsRecord> Events(std::string_view event) const;
  size_t recordCount() const;
  void ClearRecords();

  /* JSON LINES FILE */
  // Appends every later record to `path` as one JSON object per line; "" stops writing. Written off the
  // calling thread in batches.
  void SetFile(const std::string& path);
  std::string file() const;
  // Wakes the writer for what is waiting (the services module calls it at the end of every frame).
  void FlushAsync();
  // Blocks until everything recorded so far is in the file.
  void Flush();

  // Drops records and stops writing (tests).
  void Reset();

 private:
  void Add(AnalyticsRecord record);
  void WriterLoop();
  void StopWriter();

  const std::string name_;
  mutable std::mutex mutex_;  // guards everything below but the thread handle
  // Records never move once added (a deque), so the writer formats them outside the lock.
  std::deque<AnalyticsRecord> records_;
  size_t written_ = 0;  // records_[written_..] wait for the file
  std::string file_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool stop_ = false;
  bool wakeRequested_ = false;
  bool writing_ = false;
  std::mutex threadMutex_;  // guards writer_ (start and stop)
  std::thread writer_;
};

// The JSON line written for a record (the API key masked).
std::string AnalyticsJsonLine(const std::string& sink, const AnalyticsRecord& record);

}  // namespace engine
