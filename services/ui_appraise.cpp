#include "services/ui_appraise.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/tween/tween_manager.h"
#include "framework/storage.h"

ENGINE_REGISTER_COMPONENT(Quarno::Services::UIAppraise);
ENGINE_REGISTER_METHOD(Quarno::Services::UIAppraise, OnConfirm);
ENGINE_REGISTER_METHOD(Quarno::Services::UIAppraise, OnCloseClicked);

namespace Quarno::Services {

void UIAppraise::Bind(engine::FieldBinder& b) {
  b.Field("starList", starList);
  b.Field("closeBtn", closeBtn);
  b.Field("determineBtn", determineBtn);
  b.Field("scaleGroup", scaleGroup);
  b.Field("appraisePanel", appraisePanel);
}

void UIAppraise::Awake() {
  engine::Ref<UIAppraise> self(this);
  if (closeBtn) closeBtn->onClick.AddListener([self] {
    if (self) self->OnCloseClicked();
  });
  if (determineBtn) determineBtn->onClick.AddListener([self] {
    if (self) self->OnConfirm();
  });
}

void UIAppraise::Start() {
  Storage::SetInt("UIRedOpenCount", 0);
  Open();
}

void UIAppraise::OnDestroy() { engine::TweenManager::Default().KillByTarget(this); }

void UIAppraise::Open() {
  Storage::SetInt("TodayAppraiseOpened", 1);
  if (appraisePanel) appraisePanel->SetActive(true);
  if (closeBtn) closeBtn->gameObject()->SetActive(false);
  engine::Transform* group = scaleGroup.Get();
  if (!group) {
    ShowCloseButton();
    return;
  }
  group->SetLocalScale(engine::Vector3(1.0f));
  engine::Ref<engine::Transform> groupRef(group);
  engine::Ref<UIAppraise> self(this);
  engine::TweenManager::Default()
      .To([groupRef] { return groupRef ? groupRef->localScale() : engine::Vector3(1.0f); },
          [groupRef](engine::Vector3 s) {
            if (groupRef) groupRef->SetLocalScale(s);
          },
          engine::Vector3(1.0f), 0.3f)
      .SetEase(engine::Ease::OutBack, 2.0f)
      .SetTarget(this)
      .SetLink([groupRef] { return groupRef != nullptr; })
      .OnComplete([self] {
        if (self) self->ShowCloseButton();
      });
}

void UIAppraise::ShowCloseButton() {
  if (closeBtn) closeBtn->gameObject()->SetActive(true);
}

void UIAppraise::DisableStar() {
  for (const auto& star : starList)
    if (star) star->Disable();
}

void UIAppraise::ActiveStar(int index) {
  DisableStar();
  for (int i = 0; i <= index && i < static_cast<int>(starList.size()); ++i)
    if (starList[i]) starList[i]->Active();
  appraiseScore = static_cast<float>(index + 1);
}

void UIAppraise::OnConfirm() {
  if (appraiseScore >= 4) LaunchReviewRoutine();
  Storage::SetInt("AppraiseFinished", 1);
  Close();
}

void UIAppraise::OnCloseClicked() { Close(); }

void UIAppraise::Close() { gameObject()->SetActive(false); }

// The review steps run on the service callbacks, so closing the view does not stop them.
void UIAppraise::RequestReviewRoutine() {
  engine::Log::Info("初始化谷歌评价界面");
  engine::Ref<UIAppraise> self(this);
  engine::StoreReview::Get().RequestReviewFlow([self](const engine::ReviewRequestResult& result) {
    engine::Log::Info("初始化谷歌评价界面完成");
    if (!result.ok) {
      engine::Log::Info("初始化谷歌评价界面错误" + std::to_string(result.errorCode));
      return;  // reviewInfo stays unset: the launch never happens
    }
    UIAppraise* view = self.Get();
    if (!view) return;
    view->reviewInfo = result.info;
    engine::Log::Info("显示谷歌评价界面");
    engine::StoreReview::Get().LaunchReviewFlow(*view->reviewInfo, [self](int error) {
      if (UIAppraise* v = self.Get()) v->reviewInfo.reset();
      if (error != 0) engine::Log::Info("显示谷歌评价界面错误");
    });
    engine::Log::Info("显示谷歌评价界面完成");
  });
}

void UIAppraise::LaunchReviewRoutine() { RequestReviewRoutine(); }

}  // namespace Quarno::Services
