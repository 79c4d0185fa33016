/*
 * Builds a carousel with one DisplaySkin per entry of the config's ball list and keeps a centred
 * and a selected index into it. Ball i sits at itemSpacing * (i + 1) in the content, so the
 * content's x is the negative of that when ball i is centred; snapX holds this resting place.
 * Scrolling leads to OnVal, which derives the centred ball from the content's x and updates scale,
 * button and texts. The end of a drag picks the next snapX, and LateUpdate holds the content
 * there. OnSel makes the centred ball the selected one, or closes the screen if it already is.
 */
#include "ui/screens/skin_layer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/controller.h"
#include "board/parking_manager.h"
#include "data/ball_item.h"
#include "data/game_config.h"
#include "data/localization.h"
#include "data/text_format.h"
#include "engine/core/game_object.h"
#include "engine/core/handler_list.h"
#include "engine/core/instantiate.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/button.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/node_rotation.h"
#include "framework/text.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "services/ads_manager.h"
#include "services/um_constants.h"
#include "ui/widgets/display_skin.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::SkinLayer);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::SkinLayer, OnSel);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::SkinLayer, OnClose);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::SkinLayer, OnVal);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::SkinLayer, OnDragBegin);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::SkinLayer, OnDragEnd);

namespace Quarno::Application::Screens {

void SkinLayer::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("sel", sel);
  b.Field("close", close);
}

void SkinLayer::Texts::Bind(engine::FieldBinder& b) {
  b.Field("sel", sel);
  b.Field("name", name);
  b.Field("control", control);
}

void SkinLayer::Bind(engine::FieldBinder& b) {
  MergedScreen::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("background", background);
  b.Field("foreground", foreground);
  b.Field("section1", section1);
  b.Field("sectionContent1", sectionContent1);
  b.Field("rootNode", rootNode);
  b.Field("skinLight", skinLight);
  b.Field("colorEnable", colorEnable);
  b.Field("colorDisable", colorDisable);
  b.Field("skinReference", skinReference);
  b.Field("rect", rect);
  b.Field("ballY", ballY);
}

// Gives 0 for an empty list too, so clamps stay valid, but callers must check for emptiness before
// indexing.
int SkinLayer::LastIndex() const { return std::max(0, static_cast<int>(elements.size()) - 1); }

float SkinLayer::ContentX() const {
  Node* content = sectionContent1.Get();
  return content ? Node_Position::GetPositionX(content) : 0.0f;
}

void SkinLayer::SetContentX(float x) {
  if (Node* content = sectionContent1.Get()) Node_Position::SetPositionX(content, x);
}

// Inverts the layout by rounding to the nearest ball. With a spacing of 540, x = -1620 gives (1620
// - 540) / 540 = 2, and x = -1300 gives 1.41, so 1. Positions beyond either end are clamped, and a
// spacing not yet set gives 0 instead of a division by zero.
int SkinLayer::IndexAt(float x) const {
  if (itemSpacing <= 0) return 0;
  const int k = static_cast<int>(std::lround(-(x + itemSpacing) / itemSpacing));
  return std::clamp(k, 0, LastIndex());
}

// The balls are built once; `inited` keeps a repeated OnCreate from cloning them again.
void SkinLayer::OnCreate() {
  MergedScreen::OnCreate();
  if (!inited) {
    inited = true;
    OnContent();
  }
}

// Sizes the content and clones the reference skin once per ball. Without a reference or a content
// node no balls are made, and `elements` stays empty.
void SkinLayer::OnContent() {
  // Half the screen's width (in canvas units) between two balls.
  engine::RectTransform* own = gameObject()->rectTransform();
  const float width = own && own->rect().width > 0 ? own->rect().width : 1080.0f;
  // Both the width and its half are cut to whole units: 1080 gives 540, 1125 gives 562.
  itemSpacing = static_cast<float>(static_cast<int>(width) / 2);
  GameConfig* config = GameConfig::GetInstance();
  const int count = static_cast<int>(config->ballList.size());
  Node* content = sectionContent1.Get();
  if (engine::RectTransform* r = content ? content->gameObject()->rectTransform() : nullptr)
    r->sizeDelta.x = itemSpacing * (count + 1);
  elements.clear();
  Widgets::DisplaySkin* ref = skinReference.Get();
  for (int i = 0; ref && content && i < count; ++i) {
    engine::GameObject* go = engine::Instantiate(ref->gameObject(), content->transform(), false);
    auto* skin = go ? go->GetComponent<Widgets::DisplaySkin>() : nullptr;
    // Stops instead of skipping an entry, so that an index in `elements` stays the same ball's
    // index in ballList; OnSel passes it to the board.
    if (!skin) break;
    go->name = ref->gameObject()->name + std::to_string(i + 1);
    go->SetActive(true);
    skin->Create(true);
    skin->SetItem(&config->ballList[i]);
    // The first ball sits one spacing in, not at 0, and the content is count + 1 spacings wide.
    // For ten balls at 540 that is 5940, with the last ball at 5400.
    Node_Position::SetPosition(skin, itemSpacing * (i + 1), ballY, 0);
    elements.emplace_back(skin);
  }
  // valueSub_ guards against a second subscription. The callback holds a Ref and checks
  // states.create, so scroll events are ignored while the screen isn't created.
  if (engine::ScrollRect* view = rect.Get(); view && !valueSub_) {
    engine::Ref<SkinLayer> self(this);
    valueSub_ = view->onValueChanged.Subscribe(this, [self](engine::Vector2) {
      if (auto* s = self.Get(); s && s->states.create) s->OnVal();
    });
  }
}

bool SkinLayer::CustomShow() {
  // The hide's cover belongs to the screen: its fade back was cut short when the screen went, so it would
  // still lie over everything and take every tap.
  if (Node* cover = foreground.Get()) {
    cover->StopTweens(false);
    cover->Destroy(true);
  }
  Create(true);
  OnShow();
  if (auto* ads = Services::AdsManager::Ins()) ads->AfEvent(Services::UMConstants::screenSkin, "0");
  if (Node* light = skinLight.Get()) {
    light->Create(true);
    Node_Rotation::SetRotation(light, 0, 0, 0);
  }
  OnUpdateData();
  return true;
}

// Brings the carousel back to the equipped ball: refreshes the skins, marks the equipped one as
// selected, then moves the content to centre it without animation. Without a match the first ball
// is taken.
void SkinLayer::OnUpdateData() {
  if (Node* content = sectionContent1.Get()) content->StopTweens(false);
  // Shrinks the previous centre while centerSkin still points to it; the search below replaces the
  // pointer.
  if (centerSkin) centerSkin->SetBallScale(1);
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  const BallItem* equipped = board ? board->curSelBall : nullptr;
  centerSkin = nullptr;
  centerIndex = 0;
  for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
    auto* skin = elements[i].Get();
    if (!skin) continue;
    skin->OnUpdateData();
    // Matched by oid, so the board's ball need not be the same object as the carousel's.
    if (equipped && skin->item && skin->item->oid == equipped->oid) {
      centerSkin = skin;
      centerIndex = i;
    } else {
      skin->OnUnSel();
    }
  }
  if (!centerSkin && !elements.empty()) centerSkin = elements[0].Get();
  selectedIndex = centerIndex;
  if (centerSkin) centerSkin->OnSel();
  UpdateSelectButton();
  snapX = -itemSpacing * (centerIndex + 1);
  SetContentX(snapX);
  if (engine::ScrollRect* view = rect.Get()) view->StopMovement();
  if (centerSkin) centerSkin->SetBallScale(2);
  // The content already rests on centerIndex, so this call mainly fills in the name and control
  // texts.
  OnVal();
}

// A ball in state 0 can't be chosen: the button goes off and its label takes the disabled colour.
// OnSel checks the state again itself.
void SkinLayer::UpdateSelectButton() {
  const bool known = centerSkin && centerSkin->item && centerSkin->item->state != 0;
  if (auto* b = buttons.sel.Get()) b->SetInteractions(known);
  if (auto* t = texts.sel.Get()) Node_Color::SetColor(t, known ? colorEnable : colorDisable);
}

// Runs on scroll events and after each snap. Scale and button change only when another ball
// becomes the centre, which keeps the scale tweens from restarting on each event; the texts are
// set on every call that finds a ball.
void SkinLayer::OnVal() {
  if (elements.empty()) return;
  const int k = IndexAt(ContentX());
  if (k != centerIndex || !centerSkin) {
    if (centerSkin) centerSkin->BallScaleTo(1);
    centerIndex = k;
    centerSkin = elements[k].Get();
    if (centerSkin) centerSkin->BallScaleTo(2);
    UpdateSelectButton();
  }
  const BallItem* ball = centerSkin ? centerSkin->item : nullptr;
  if (!ball) return;
  if (auto* t = texts.name.Get()) t->SetText(Localization::GetInstance()->Translate(ball->name));
  if (auto* t = texts.control.Get())
    t->SetText(TextFormat(Localization::GetInstance()->Translate("Control +{0}%"), {std::to_string(ball->control)}));
}

// Remembers the centre at the start, because OnVal moves centerIndex while the drag goes on.
void SkinLayer::OnDragBegin() {
  dragging = true;
  dragStartIndex = centerIndex;
}

void SkinLayer::OnDragEnd() {
  dragging = false;
  const int s = dragStartIndex, c = centerIndex;
  // Only the direction counts, not the distance: from ball 2 to a centre of 5 the target is 3,
  // with snapX = -540 * 4 = -2160. If the centre hasn't changed, the carousel returns to the
  // starting ball.
  const int target = std::clamp(s < c ? s + 1 : s > c ? s - 1 : s, 0, LastIndex());
  snapX = -itemSpacing * (target + 1);
  SetContentX(snapX);
  if (engine::ScrollRect* view = rect.Get()) view->StopMovement();
  OnVal();
}

void SkinLayer::LateUpdate() {
  if (dragging) return;
  // Pinned between drags: however far the fling went, the carousel holds the snapped ball.
  if (engine::ScrollRect* view = rect.Get()) view->StopMovement();
  // SetContentX last wrote this same value, so a difference means that the content has been moved
  // since.
  if (ContentX() != snapX) {
    SetContentX(snapX);
    OnVal();
  }
}

void SkinLayer::OnSel() {
  // The emptiness test is needed beside the range test, since LastIndex() is 0 for an empty list
  // and index 0 would pass.
  if (centerIndex < 0 || centerIndex > LastIndex() || elements.empty()) return;
  auto* centred = elements[centerIndex].Get();
  if (!centred || !centred->item || centred->item->state == 0) return;
  if (centerIndex == selectedIndex) {
    OnClose();
    return;
  }
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) board->SelBall(centerIndex);
  // selectedIndex still names the old ball here; it has to be updated last, or the new ball would
  // lose its mark instead.
  if (auto* old = elements[selectedIndex].Get()) old->OnUnSel();
  centred->OnSel();
  selectedIndex = centerIndex;
}

void SkinLayer::OnClose() {
  Hide([] {
    if (Controller* app = Controller::Instance()) app->ChangeState(AppState::NONE);
  });
}

// Hides the screen behind the cover: 0.1 s to opaque, then the screen is destroyed, then 0.2 s
// back to clear. Without a cover the screen goes at once.
bool SkinLayer::CustomHide() {
  Node* cover = foreground.Get();
  if (!cover) {
    OnHide();
    Destroy(true);
    return true;
  }
  cover->Create(true);
  Node_Color::SetFade(cover, 0);
  // The steps run later, so they hold Refs and check them instead of relying on raw pointers.
  engine::Ref<SkinLayer> self(this);
  engine::Ref<Node> coverRef(cover);
  cover->Sequence({Tweener_Color::Fade(cover, 0.1, 1), Tweener_Misc::Finish(cover, [self] {
                     if (auto* s = self.Get()) {
                       s->OnHide();
                       s->Destroy(true);
                     }
                   }),
                   Tweener_Color::Fade(cover, 0.2, 0), Tweener_Misc::Finish(cover, [coverRef] {
                     if (Node* c = coverRef.Get()) c->Destroy(true);
                   })});
  return true;
}

}  // namespace Quarno::Application::Screens
