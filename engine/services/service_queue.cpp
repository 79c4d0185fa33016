#include "engine/services/service_queue.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Task {
  double due;
  int64_t postedFrame;
  uint64_t sequence;
  std::function<void()> run;
};

struct State {
  std::mutex mutex;
  std::vector<Task> tasks;
  std::vector<Task> ready;  // reused each frame, main thread only
  uint64_t sequence = 0;
  std::atomic<double> now{0.0};
  std::atomic<int64_t> frame{0};
};

State& S() {
  static State* state = new State();
  return *state;
}

}  // namespace

void ServiceQueue::Post(std::function<void()> task, double delaySeconds) {
  if (!task) return;
  State& s = S();
  const double due = s.now.load() + std::max(0.0, delaySeconds);
  std::lock_guard lock(s.mutex);
  s.tasks.push_back(Task{due, s.frame.load(), s.sequence++, std::move(task)});
}

double ServiceQueue::Now() { return S().now.load(); }
int64_t ServiceQueue::Frame() { return S().frame.load(); }

size_t ServiceQueue::pendingCount() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.tasks.size();
}

void ServiceQueue::BeginFrame(double unscaledSeconds) {
  State& s = S();
  const double now = s.now.load() + std::max(0.0, unscaledSeconds);
  s.ready.clear();
  {
    std::lock_guard lock(s.mutex);
    s.now.store(now);
    const int64_t frame = s.frame.load() + 1;
    s.frame.store(frame);
    auto split = std::stable_partition(s.tasks.begin(), s.tasks.end(),
                                       [&](const Task& t) { return !(t.postedFrame < frame && t.due <= now); });
    std::move(split, s.tasks.end(), std::back_inserter(s.ready));
    s.tasks.erase(split, s.tasks.end());
  }
  std::sort(s.ready.begin(), s.ready.end(), [](const Task& a, const Task& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (Task& t : s.ready) {
    try {
      t.run();
    } catch (const std::exception& e) {
      Log::Error(std::string("services: a service callback threw: ") + e.what());
    } catch (...) {
      Log::Error("services: a service callback threw");
    }
  }
  s.ready.clear();
}

void ServiceQueue::Reset() {
  State& s = S();
  std::vector<Task> dropped;
  {
    std::lock_guard lock(s.mutex);
    dropped.swap(s.tasks);
    s.now.store(0.0);
    s.frame.store(0);
  }
  s.ready.clear();
}

}  // namespace engine
