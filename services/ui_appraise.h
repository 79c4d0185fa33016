// The rate prompt's view: one to five stars, a confirm and a close button. Confirming with four or more stars
// starts the store review; confirming at all finishes the prompt for good.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/services/store_review.h"
#include "engine/ui/button.h"
#include "services/star.h"

namespace Quarno::Services {

// The view component of the prefab at "Review/Appraise".
class UIAppraise : public engine::Behaviour {
 public:
  static constexpr const char* Path = "Review/Appraise";

  /* EDITOR-SET */
  std::vector<engine::Ref<Star>> starList;  // left to right, the only siblings under one parent
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> determineBtn;
  engine::Ref<engine::Transform> scaleGroup;     // the part that scales in
  engine::Ref<engine::GameObject> appraisePanel;

  /* STATE */
  float appraiseScore = 0;                        // stars chosen
  std::optional<engine::ReviewInfo> reviewInfo;   // set once a review request succeeded
  bool HasReviewInfo() const { return reviewInfo.has_value(); }

  // Marks the prompt opened today, shows the panel and brings the close button in after 0.3 s.
  void Open();
  // Lights the stars up to and including `index`; the score becomes index + 1.
  void ActiveStar(int index);
  void DisableStar();
  // With four or more stars starts the review; then marks the prompt finished and closes it.
  void OnConfirm();
  void OnCloseClicked();
  // Deactivates the view (it stays loaded).
  void Close();
  void ShowCloseButton();

  // Requests the review flow, then launches it with what the request gave.
  void LaunchReviewRoutine();

  void Bind(engine::FieldBinder& b) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RequestReviewRoutine();
};

}  // namespace Quarno::Services
