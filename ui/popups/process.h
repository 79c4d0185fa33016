// Process: a waiting overlay (a dim and a turning spinner) for an outside service's answer. Nothing in the
// game opens it; a request for any kind of wait is answered at once with false.
#pragma once

#include <functional>
#include <string>

#include "ui/popups/merged_popup.h"

namespace Quarno::Popups {

enum class ProcessType { NONE = 0, PROMOTION = 1, SERVICES = 2, INCENTIVIZED = 3, SHARE = 4 };

class Process : public MergedPopup {
 public:
  using Popup::Hide;
  using Popup::Show;

  // Never shows the overlay: INCENTIVIZED and NONE do nothing, any other kind calls `callback(false)` at once.
  void Show(ProcessType kind, std::function<void(bool)> callback, const std::string& text);
  // After `delay` seconds, hides with `action` as the hide action.
  void Hide(double delay, Action action);

  bool CustomShow() override;
  bool CustomHide() override;
};

}  // namespace Quarno::Popups
