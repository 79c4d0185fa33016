#include "engine/services/service_record.h"

#include <mutex>

#include "engine/services/service_queue.h"

namespace engine {
namespace {
struct Journal {
  std::mutex mutex;
  std::vector<ServiceEntry> entries;
};
Journal& J() {
  static Journal* journal = new Journal();
  return *journal;
}
}  // namespace

void ServiceRecord::Add(std::string_view service, std::string_view name, std::string_view detail) {
  ServiceEntry e{std::string(service), std::string(name), std::string(detail), ServiceQueue::Frame()};
  Journal& j = J();
  std::lock_guard lock(j.mutex);
  j.entries.push_back(std::move(e));
}

std::vector<ServiceEntry> ServiceRecord::Entries(std::string_view service) {
  Journal& j = J();
  std::lock_guard lock(j.mutex);
  if (service.empty()) return j.entries;
  std::vector<ServiceEntry> out;
  for (const auto& e : j.entries)
    if (e.service == service) out.push_back(e);
  return out;
}

std::vector<std::string> ServiceRecord::Names(std::string_view service) {
  std::vector<std::string> out;
  for (const auto& e : Entries(service)) out.push_back(e.name);
  return out;
}

int ServiceRecord::Count(std::string_view service, std::string_view name, std::string_view detailPart) {
  Journal& j = J();
  std::lock_guard lock(j.mutex);
  int n = 0;
  for (const auto& e : j.entries)
    if (e.service == service && e.name == name && e.detail.find(detailPart) != std::string::npos) ++n;
  return n;
}

void ServiceRecord::Clear() {
  Journal& j = J();
  std::lock_guard lock(j.mutex);
  j.entries.clear();
}

}  // namespace engine
