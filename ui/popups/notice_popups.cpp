/*
 * Stages two notices that share a single-button layout: one trims itself to its description text,
 * the other shows an amount and pays it on closing. Both fill their texts in AfterOpening, on top
 * of what the base popup has staged. The amount is read from the app controller when shown and
 * again when paid, so no copy is kept here.
 */
#include "ui/popups/notice_popups.h"

#include <string>

#include "app/controller.h"
#include "data/game_data_dao.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/storage.h"
#include "framework/text.h"
#include "ui/widgets/display_currency.h"

namespace Quarno::Popups {

void NoticeButtons::Bind(engine::FieldBinder& b) { b.Field("btnOk", btnOk); }

void RankPop::Texts::Bind(engine::FieldBinder& b) {
  b.Field("txtOk", txtOk);
  b.Field("desc", desc);
  b.Field("rankComeOn", rankComeOn);
  b.Field("rank", rank);
  b.Field("score", score);
}

void RankPop::Bind(engine::FieldBinder& b) {
  SlopePopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("type", type);
}

void RankPop::Show(int kind) {
  type = 0;
  Popup::Show();
}

// Only type 0 is handled: the description appears and the three rank texts go. Show(int) sets that
// type before opening; any other bound value leaves the texts as they are.
void RankPop::AfterOpening() {
  if (type != 0) return;
  if (Entities::Text* d = texts.desc.Get()) d->Create(true);
  for (Entities::Text* t : {texts.rank.Get(), texts.rankComeOn.Get(), texts.score.Get()})
    if (t) t->Destroy(true);
}

void UpdataInfoPop::Texts::Bind(engine::FieldBinder& b) { b.Field("txtNum", txtNum); }

void UpdataInfoPop::Bind(engine::FieldBinder& b) {
  SlopePopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("displayCurrency", displayCurrency);
}

void UpdataInfoPop::AfterOpening() {
  if (Entities::Text* t = texts.txtNum.Get())
    t->SetText(std::to_string(Application::Controller::Get().GetOldPlayerMoney()));
}

// The stored flag is tested before DealOldPlayer runs, and the diamonds are saved right after they
// are added. The bar is refreshed only then, so it shows the new balance.
void UpdataInfoPop::OnClose() {
  Application::Controller& app = Application::Controller::Get();
  if (!Storage::GetBool(Application::Controller::kOldPlayerKey) && app.dao) {
    app.dao->AddDiamond(app.GetOldPlayerMoney());
    app.dao->Save();
  }
  app.DealOldPlayer();
  if (Application::Widgets::DisplayCurrency* bar = displayCurrency.Get()) bar->OnDiamondChange();
  SlopePopup::OnClose();
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::RankPop);
ENGINE_REGISTER_COMPONENT(Quarno::Popups::UpdataInfoPop);

}  // namespace Quarno::Popups
