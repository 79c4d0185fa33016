/*
 * Shows a given ball and runs a continuation at the close. ShowBall turns a row index into a ball
 * and calls Show, which stores both; the reveal's hooks then dress the model and start it turning.
 */
#include "ui/popups/unlock_index.h"

#include "data/ball_item.h"
#include "data/game_config.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "framework/sound.h"

namespace Quarno::Popups {

void UnlockIndex::Audio::Bind(engine::FieldBinder& b) { b.Field("action", action); }

void UnlockIndex::Bind(engine::FieldBinder& b) {
  MergedPopup::Bind(b);
  b.Field("audio", audio);
  b.Field("model", model);
}

void UnlockIndex::Show(const BallItem& ball, Action continuation) {
  // An open popup ignores the request; the continuation and the ball stay those of the last request.
  hideAction = std::move(continuation);
  // Only the address is kept, so the ball must outlive the reveal. It is set before the show
  // because RevealContent reads it.
  item = &ball;
  Popup::Show();
  // Fully qualified because plain Audio names the nested struct here.
  if (engine::AudioSource* s = audio.action.Get()) Quarno::Audio::Sound::Play(s, -1, -1);
}

void UnlockIndex::ShowBall(int ballIndex, std::function<void()> closed) {
  auto& rows = GameConfig::GetInstance()->ballList;
  // Valid indexes run from 0 to size - 1: with 10 rows, 9 is shown and 10 only runs `closed`.
  if (ballIndex < 0 || ballIndex >= static_cast<int>(rows.size())) {
    engine::Log::Warning("ball unlock: no ball row " + std::to_string(ballIndex));
    if (closed) closed();  // the run goes on
    return;
  }
  Show(rows[ballIndex], std::move(closed));
}

void UnlockIndex::RevealContent() {
  if (item) model.Look(*item);
}

void UnlockIndex::OnElementShown() { model.Turn(); }

void UnlockIndex::CleanUp() {
  if (Node* close = closeButton.Get()) close->Destroy(true);
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::UnlockIndex);

}  // namespace Quarno::Popups
