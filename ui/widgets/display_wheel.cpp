/*
 * Picks a prize sector, turns the disc to it and passes the prize to the caller's handler. The
 * sector is settled before anything moves: OnAction draws it, Spin animates the disc, Stop blinks
 * the highlight and Land calls the handler. A non-empty handler_ is what marks a running spin, and
 * Land empties it, so each spin pays once however it ends.
 */
#include "ui/widgets/display_wheel.h"

#include "board/parking_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "framework/math.h"
#include "framework/node_color.h"
#include "framework/node_rotation.h"
#include "engine/audio/audio_source.h"
#include "framework/sound.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayWheel);

namespace Quarno::Application::Widgets {

void DisplayWheel::AudioSources::Bind(engine::FieldBinder& b) {
  b.Field("action", action);
  b.Field("complete", complete);
}

void DisplayWheel::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  b.Field("audioSources", audioSources);
  b.Field("background", background);
  b.Field("nodeArrow", nodeArrow);
  b.Field("nodeSel", nodeSel);
  b.Field("elements", elements);
}

int DisplayWheel::SectorFor(int r, int emptyPlaces, bool probably) {
  // Over draws of 0 to 100, sector 0 takes 0-1, sector 1 takes 2-31, sector 2 only 32, sector 3
  // takes 33-62 and sector 4 takes 63-64. A draw of 70 gives sector 5 with four empty places, but
  // sector 1 or 3 with three.
  if (r <= 1) return 0;
  if (r <= 31) return 1;
  if (r == 32) return 2;
  if (r <= 62) return 3;
  if (r <= 64) return 4;
  if (emptyPlaces > 3) return 5;
  return probably ? 1 : 3;
}

int DisplayWheel::DrawSector(int emptyPlaces) {
  const int r = Math::Random(0, 100);
  // The coin flip is made only when its result matters, so other draws use up no extra random
  // number.
  if (r >= 65 && emptyPlaces <= 3) return SectorFor(r, emptyPlaces, Math::Probably(50));
  return SectorFor(r, emptyPlaces, false);
}

void DisplayWheel::OnCreate() {
  MergedEntity::OnCreate();
  if (Node* disc = background.Get()) Node_Rotation::SetRotationZ(disc, 0);
  if (Node* arrow = nodeArrow.Get()) Node_Rotation::SetRotationZ(arrow, 0);
  if (Node* sel = nodeSel.Get()) Node_Color::SetFade(sel, 0);
  for (auto& e : elements)
    if (auto* el = e.Get()) el->Create(true);
}

void DisplayWheel::OnDestroyed() {
  // Hidden during a spin: the prize already paid for still lands.
  Land();
  // The elements are destroyed after Land, which reads the prize from one of them.
  MergedEntity::OnDestroyed();
  for (auto& e : elements)
    if (auto* el = e.Get()) el->Destroy(true);
}

void DisplayWheel::OnAction(Handler handler) {
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  // With no board the count is 0, which rules out sector 5.
  Spin(DrawSector(board ? board->GetEmptyPlaceCount() : 0), std::move(handler));
}

void DisplayWheel::Spin(int index, Handler handler) {
  // A call during a spin is ignored, and the handler passed with it is never called.
  if (Spinning()) return;
  index_ = index;
  // An empty handler is replaced by one that does nothing, because an empty handler_ would make
  // the running spin look idle.
  handler_ = handler ? std::move(handler) : [](WheelRewardType, int) {};
  // Lets the disc rest up to 10 degrees to either side of the exact angle, well within a 60-degree
  // sector.
  const float offset = Math::Random(-10.0f, 10.0f);
  if (Node* sel = nodeSel.Get()) {
    sel->StopTweens(false);
    sel->Create(true);
    Node_Color::SetFade(sel, 0);
    // The highlight is a child of the disc, so it is set once at the sector's own angle, 120
    // degrees for index 2, and travels with the disc.
    Node_Rotation::SetRotationZ(sel, index * sectorAngle);
  }
  engine::Ref<DisplayWheel> self(this);
  if (Node* disc = background.Get()) {
    disc->StopTweens(false);
    // RotateBy is relative, so the disc has to start from 0 or the last resting angle would be
    // added in.
    Node_Rotation::SetRotationZ(disc, 0);
    // For index 2 and offset 5 this is 5 - 120 - 3600 = -3715 degrees: ten full turns, then a rest
    // at -115.
    auto turn = Tweener_Rotate::RotateBy(disc, spinTime, offset - sectorAngle * index - 360.0 * turns);
    turn.SetEase(engine::Ease::OutSine);
    disc->Sequence({turn, Tweener_Misc::Finish(disc, [self] {
                      if (auto* s = self.Get()) s->Stop();
                    })});
  } else {
    Stop();
  }
  if (Node* arrow = nodeArrow.Get()) {
    arrow->Sequence({Tweener_Misc::Name(arrow, "animation"), Tweener_Delay::Delay(arrow, 1),
                     Tweener_Rotate::Rotate(arrow, 0, 0)});
  }
  Audio::Sound::Play(audioSources.action.Get());
}

void DisplayWheel::Stop() {
  Audio::Sound::Play(audioSources.complete.Get());
  Node* sel = nodeSel.Get();
  // With no highlight to blink, the prize is handed over straight away.
  if (!sel) {
    Land();
    return;
  }
  engine::Ref<DisplayWheel> self(this);
  engine::Ref<Node> selRef(sel);
  // Seven fades of 0.1 seconds each, ending lit; the prize follows once they are done.
  for (double a : {1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0}) Tweener_Color::Fade(sel, 0.1, a);
  Tweener_Misc::Finish(sel, [self, selRef] {
    if (auto* s = self.Get()) s->Land();
    if (Node* n = selRef.Get()) n->Destroy(true);
  });
  sel->Sequence();
}

void DisplayWheel::Finish() {
  if (!Spinning()) return;
  // Stops the disc so that its finish step does not start the blink after the prize has been
  // handed over.
  if (Node* disc = background.Get()) disc->StopTweens(false);
  if (Node* sel = nodeSel.Get()) sel->Destroy(true);
  Land();
}

void DisplayWheel::Land() {
  if (!handler_) return;
  // handler_ is emptied before the call, so the handler may start a new spin from inside. The
  // explicit nullptr is needed because a moved-from std::function is not guaranteed to be empty.
  Handler handler = std::move(handler_);
  handler_ = nullptr;
  // An index outside the list or a missing element still calls the handler, with NONE and 0.
  WheelRewardType type = WheelRewardType::NONE;
  int parameter = 0;
  if (index_ >= 0 && index_ < static_cast<int>(elements.size()))
    if (auto* el = elements[index_].Get()) {
      type = el->type;
      parameter = el->parameter;
    }
  handler(type, parameter);
}

}  // namespace Quarno::Application::Widgets
