#include "services/delayed_call.h"

#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"

ENGINE_REGISTER_COMPONENT(Quarno::Services::DelayedCallRunner);

namespace Quarno::Services {

engine::Ref<engine::Component> DelayedCall::runner;

void DelayedCall::Run(engine::Component* component, float seconds, DelayedTask task) {
  if (!component || !component->gameObject() || !task) return;
  runner = component;
  engine::GameObject* object = component->gameObject();
  auto* r = object->GetComponent<DelayedCallRunner>();
  if (!r) r = object->AddComponent<DelayedCallRunner>();
  r->Add(seconds, std::move(task));
}

void DelayedCallRunner::Add(float seconds, DelayedTask task) {
  tasks_.push_back({engine::Time::timeAsDouble() + seconds, std::move(task)});
}

void DelayedCallRunner::Update() {
  if (tasks_.empty()) return;
  const double now = engine::Time::timeAsDouble() + 1e-6;
  // Tasks added by a running task wait for a later frame.
  std::vector<DelayedTask> due;
  for (auto it = tasks_.begin(); it != tasks_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(it->task));
      it = tasks_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& task : due) task();
}

}  // namespace Quarno::Services
