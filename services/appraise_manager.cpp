#include "services/appraise_manager.h"

#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/storage.h"

namespace Quarno::Services {

AppraiseManager AppraiseManager::ins;

void AppraiseManager::Setup(engine::Transform* parentTransform) {
  view = nullptr;
  parent = parentTransform;
  loading_ = false;
  ++request_;
  Storage::SetInt("TodayAppraiseOpened", 0);
}

bool AppraiseManager::CanShow() {
  return Storage::GetInt("AppraiseFinished") != 1 && Storage::GetInt("TodayAppraiseOpened") != 1;
}

void AppraiseManager::Open() {
  if (UIAppraise* v = view.Get()) {
    v->gameObject()->SetActive(true);
    return;
  }
  if (loading_) return;  // one view per prompt, even when asked twice while it loads
  loading_ = true;
  const int request = request_;
  engine::Addressables::InstantiateAsync(
      UIAppraise::Path,
      [this, request](engine::GameObject* object) {
        if (request != request_) return;
        loading_ = false;
        OnViewLoaded(object);
      },
      [this, request](const std::string& error) {
        if (request != request_) return;
        loading_ = false;
        engine::Log::Warning("rate prompt: " + error);
      },
      parent.Get());
}

void AppraiseManager::OnViewLoaded(engine::GameObject* object) {
  view = object->GetComponent<UIAppraise>();
  if (!view) {
    engine::Log::Warning(std::string("rate prompt: ") + UIAppraise::Path + " has no UIAppraise");
    engine::Destroy(object);
    return;
  }
  object->SetActive(true);
}

void AppraiseManager::SelectStar(int index) {
  if (UIAppraise* v = view.Get()) v->ActiveStar(index);
}

}  // namespace Quarno::Services
