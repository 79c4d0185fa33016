#include "engine/services/analytics.h"

#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string ToText(const AnalyticsValue& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return nlohmann::json(*d).dump();
  return std::get<std::string>(v);
}

nlohmann::json ToJson(const AnalyticsValue& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return *d;
  return std::get<std::string>(v);
}

const char* KindName(AnalyticsRecordKind k) {
  switch (k) {
    case AnalyticsRecordKind::EVENT: return "event";
    case AnalyticsRecordKind::USER_PROPERTY: return "userProperty";
    case AnalyticsRecordKind::SETTING: return "setting";
  }
  return "";
}

// Appends the whole text with one write per chunk; false when the file cannot be written.
bool Append(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return ok;
}

}  // namespace

std::string AnalyticsRecord::Parameter(std::string_view parameter) const {
  for (const auto& p : parameters)
    if (p.name == parameter) return ToText(p.value);
  return "";
}

std::string AnalyticsJsonLine(const std::string& sink, const AnalyticsRecord& record) {
  nlohmann::json line;
  line["sink"] = sink;
  line["time"] = record.time;
  line["kind"] = KindName(record.kind);
  line["name"] = record.name;
  const bool secret = record.kind == AnalyticsRecordKind::SETTING && record.name == AnalyticsSettings::kApiKey;
  if (record.kind == AnalyticsRecordKind::EVENT) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : record.parameters) params[p.name] = ToJson(p.value);
    line["params"] = std::move(params);
  } else if (!record.parameters.empty()) {
    line["value"] = secret ? nlohmann::json("(hidden)") : ToJson(record.parameters.front().value);
  }
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AnalyticsSink::AnalyticsSink(std::string name) : name_(std::move(name)) {}

AnalyticsSink::~AnalyticsSink() { StopWriter(); }

AnalyticsSink& AnalyticsSink::First() {
  static AnalyticsSink sink("first");
  return sink;
}

AnalyticsSink& AnalyticsSink::Second() {
  static AnalyticsSink sink("second");
  return sink;
}

void AnalyticsSink::Add(AnalyticsRecord record) {
  record.time = static_cast<int64_t>(std::time(nullptr));
  std::lock_guard lock(mutex_);
  records_.push_back(std::move(record));
}

void AnalyticsSink::LogEvent(std::string_view event, std::initializer_list<AnalyticsParameter> parameters) {
  LogEvent(event, std::vector<AnalyticsParameter>(parameters));
}

void AnalyticsSink::LogEvent(std::string_view event, std::vector<AnalyticsParameter> parameters) {
  AnalyticsRecord r;
  r.kind = AnalyticsRecordKind::EVENT;
  r.name = event;
  r.parameters = std::move(parameters);
  Add(std::move(r));
}

void AnalyticsSink::SetUserProperty(std::string_view property, std::string_view value) {
  AnalyticsRecord r;
  r.kind = AnalyticsRecordKind::USER_PROPERTY;
  r.name = property;
  r.parameters.push_back({"value", std::string(value)});
  Add(std::move(r));
}

void AnalyticsSink::SetSetting(std::string_view setting, AnalyticsValue value) {
  AnalyticsRecord r;
  r.kind = AnalyticsRecordKind::SETTING;
  r.name = setting;
  r.parameters.push_back({"value", std::move(value)});
  Add(std::move(r));
}

std::vector<AnalyticsRecord> AnalyticsSink::Records() const {
  std::lock_guard lock(mutex_);
  return std::vector<AnalyticsRecord>(records_.begin(), records_.end());
}

std::vector<AnalyticsRecord> AnalyticsSink::Events(std::string_view event) const {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsRecord> out;
  for (const auto& r : records_)
    if (r.kind == AnalyticsRecordKind::EVENT && r.name == event) out.push_back(r);
  return out;
}

size_t AnalyticsSink::recordCount() const {
  std::lock_guard lock(mutex_);
  return records_.size();
}

void AnalyticsSink::ClearRecords() {
  std::unique_lock lock(mutex_);
  // Records the writer is formatting stay until it is done; unwritten ones are written first.
  if (!file_.empty() && written_ < records_.size()) {
    wakeRequested_ = true;
    wake_.notify_one();
  }
  idle_.wait(lock, [this] { return !writing_ && (file_.empty() || written_ >= records_.size() || stop_); });
  records_.clear();
  written_ = 0;
}

std::string AnalyticsSink::file() const {
  std::lock_guard lock(mutex_);
  return file_;
}

void AnalyticsSink::SetFile(const std::string& path) {
  StopWriter();
  std::lock_guard threadLock(threadMutex_);
  {
    std::lock_guard lock(mutex_);
    file_ = path;
    written_ = records_.size();  // only later records go to the file
    stop_ = false;
    wakeRequested_ = false;
  }
  if (!path.empty()) writer_ = std::thread([this] { WriterLoop(); });
}

void AnalyticsSink::FlushAsync() {
  std::lock_guard lock(mutex_);
  if (written_ >= records_.size() || file_.empty()) return;
  wakeRequested_ = true;
  wake_.notify_one();
}

void AnalyticsSink::Flush() {
  std::unique_lock lock(mutex_);
  if (file_.empty()) return;
  wakeRequested_ = true;
  wake_.notify_one();
  idle_.wait(lock, [this] { return (written_ >= records_.size() && !writing_) || stop_; });
}

void AnalyticsSink::WriterLoop() {
  std::vector<const AnalyticsRecord*> batch;
  std::string text;
  bool reported = false;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wakeRequested_ || stop_; });
    wakeRequested_ = false;
    const bool stopping = stop_;
    batch.clear();
    for (size_t i = written_; i < records_.size(); ++i) batch.push_back(&records_[i]);
    written_ = records_.size();
    const std::string path = file_;
    writing_ = true;
    lock.unlock();

    // The records stay put while writing_ is set (ClearRecords waits for it).
    text.clear();
    for (const AnalyticsRecord* r : batch) {
      text += AnalyticsJsonLine(name_, *r);
      text += '\n';
    }
    if (!text.empty() && !Append(path, text) && !reported) {
      Log::Error("analytics: cannot write " + path + "; events stay in memory only");
      reported = true;
    }

    lock.lock();
    writing_ = false;
    idle_.notify_all();
    if (stopping) break;
  }
}

void AnalyticsSink::StopWriter() {
  std::lock_guard threadLock(threadMutex_);
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    wake_.notify_one();
  }
  writer_.join();
  std::lock_guard lock(mutex_);
  stop_ = false;
}

void AnalyticsSink::Reset() {
  SetFile("");
  ClearRecords();
}

}  // namespace engine
