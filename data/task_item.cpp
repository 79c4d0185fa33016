#include "data/task_item.h"

#include <algorithm>

#include "framework/storage.h"

namespace Quarno {

namespace {
std::string Key(int taskId, const char* field) { return "task." + std::to_string(taskId) + "." + field; }
}  // namespace

void TaskItem::Load() {
  // Stored values out of range (a damaged or edited store) fall back into range.
  progress = std::max(0, Storage::GetInt(Key(taskId, "complete")));
  state = std::clamp(Storage::GetInt(Key(taskId, "state")), 0, 2);
}

void TaskItem::Save(bool flush) {
  Storage::SetInt(Key(taskId, "complete"), progress);
  Storage::SetInt(Key(taskId, "state"), state);
  if (flush) Storage::Save();
}

}  // namespace Quarno
