/*
 * Opens the run's two reveals through one path: each Show checks that the popup is not already up,
 * sets its own data and hands the close action to Open. Open stores the action, shows the popup
 * and plays the sound; OnClose later hides with that action. The ball reveal also starts a video
 * payment, whose result comes back through OnVideoResult.
 */
#include "ui/popups/unlock_popups.h"

#include "app/controller.h"
#include "engine/audio/audio_source.h"
#include "data/counter.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/money_format.h"
#include "framework/text.h"
#include "framework/sound.h"

namespace Quarno::Popups {

void UnlockPopup::Bind(engine::FieldBinder& b) {
  SlopePopup::Bind(b);
  b.Field("sound", sound);
}

void UnlockPopup::Open(Action action) {
  // Stored before the show, so a close finds the action of this opening.
  hideAction = std::move(action);
  Popup::Show();
  if (engine::AudioSource* s = sound.Get()) Audio::Sound::Play(s);
}

void UnlockPopup::OnClose() { Hide(hideAction); }

void UnlockRandom::Bind(engine::FieldBinder& b) {
  UnlockPopup::Bind(b);
  b.Enum("type", type, {"NONE", "BALL", "PLATE"});
  b.Field("index", index);
}

void UnlockRandom::Show(UnlockItemType itemType, Action action, bool save) {
  // A request while the popup is up is dropped whole: its action is neither stored nor run, and
  // nothing is saved.
  if (IsShown()) return;
  index = 0;
  type = itemType;
  // Without an app controller or counter the save is skipped and the reveal still opens.
  if (save)
    if (Application::Controller* app = Application::Controller::Instance(); app && app->counter) app->counter->Save();
  Open(std::move(action));
}

void UnlockRandom::CleanUp() {
  if (Node* close = closeButton.Get()) close->Destroy(true);
}

void UnlockNewBall::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("btnVideo", btnVideo);
  b.Field("btnCoin", btnCoin);
}

void UnlockNewBall::Texts::Bind(engine::FieldBinder& b) { b.Field("txtPrice", txtPrice); }

void UnlockNewBall::Bind(engine::FieldBinder& b) {
  UnlockPopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("video", video);
}

void UnlockNewBall::Show(const BallItem& item, Action action) {
  if (IsShown()) return;
  flag = false;
  // A copy, so the caller's item need not outlive this call.
  ball = item;
  pay_.button = buttons.btnVideo;
  if (Entities::Button* coin = buttons.btnCoin.Get()) coin->SetInteractions(true);
  if (Entities::Text* price = texts.txtPrice.Get()) {
    const MoneyDetail m = MoneyFormat::GetMoney(ball.buyGold);
    price->SetData(std::vector<std::string>{m.FormattedNumber + m.Scale});
  }
  Open(std::move(action));
}

void UnlockNewBall::OnVideo() {
  // The result may arrive after the popup has gone, so the callback holds a Ref and does nothing
  // once it no longer resolves.
  engine::Ref<UnlockNewBall> self(this);
  pay_.Pay(video, [self](bool paid) {
    if (UnlockNewBall* p = self.Get()) p->OnVideoResult(paid);
  });
}

void UnlockNewBall::OnVideoResult(bool earned) {
  // An unpaid video changes nothing here, so the coin button stays usable and the offer stays
  // open.
  if (!earned) return;
  if (Entities::Button* coin = buttons.btnCoin.Get()) coin->SetInteractions(false);
  if (Application::Controller* app = Application::Controller::Instance(); app && app->counter)
    app->counter->values.canOffer = false;
}

void UnlockNewBall::CleanUp() {
  if (Node* close = closeButton.Get()) close->Destroy(true);
  if (Entities::Button* v = buttons.btnVideo.Get()) v->Destroy(true);
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::UnlockRandom);
ENGINE_REGISTER_COMPONENT(Quarno::Popups::UnlockNewBall);
ENGINE_REGISTER_METHOD(Quarno::Popups::UnlockNewBall, OnVideo);
ENGINE_REGISTER_METHOD(Quarno::Popups::UnlockNewBall, OnCoin);

}  // namespace Quarno::Popups
