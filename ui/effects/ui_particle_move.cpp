/*
 * Flies pooled icons from a start point to a target along randomly bent curves, and sends single
 * 3D pickups the same way without a bend. A burst goes from IconFly through SetPos and
 * BoombToCollectCurrency, which queues timed steps on this node; SpawnFlights then takes icons
 * from the idle queue and FlyIcon gives each its tweens. On landing an icon goes back to the queue
 * for the next burst. Each burst's action sits in a shared Pending, so that landing, a failed
 * start and FlushPending can all try to run it and only the first succeeds.
 */
#include "ui/effects/ui_particle_move.h"

#include <algorithm>

#include "app/run/character.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_file.h"
#include "engine/tween/ease_curve.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/image.h"
#include "framework/math.h"
#include "framework/tweener_families.h"
#include "ui/effects/catmull_rom_path.h"

namespace Quarno::Application::Effects {

namespace {
engine::Ref<UIParticleMove> gInstance;
}

// One burst's action: runs once, whichever comes first of the first landing, a failed start of every icon or
// the effect being stopped.
struct UIParticleMove::Pending {
  Action action;
  void Run() {
    if (!action) return;
    // The action is moved out and the member cleared before the call, because the action may
    // itself stop the effect and come back here through FlushPending; the nested call then finds
    // nothing to run.
    Action a = std::move(action);
    action = nullptr;
    a();
  }
  bool done() const { return !action; }
};

UIParticleMove* UIParticleMove::Instance() { return gInstance.Get(); }

void UIParticleMove::OnStart() {
  // The latest instance to start takes over. Older ones stay subscribed, and the check in the
  // handler keeps them from flying the same pickup again.
  gInstance.Reset(this);
  Entities::Character::Pickups().Subscribe(this, [this](bool itemCard, engine::Vector3 from, engine::Vector3 to) {
    if (Instance() == this) OnPickup(itemCard, from, to);
  });
  // Without keys curve_ stays null, and FlyIcon falls back to linear easing.
  if (!FlyCur.empty()) {
    std::vector<engine::EaseKey> keys;
    for (const auto& k : FlyCur) keys.push_back({k.x, k.y, k.z, k.w});
    curve_ = std::make_shared<engine::EaseCurve>(std::move(keys));
  }
  if (!loaded_) LoadIconTemplate();
}

void UIParticleMove::LoadIconTemplate() {
  // Set before the load is tried, so a missing or failing prefab is not loaded again on a later
  // start.
  loaded_ = true;
  if (ResPath.empty()) return;
  engine::Transform* parent = ParentOfCurrency ? ParentOfCurrency->transform() : transform();
  engine::GameObject* t = engine::SceneFile::InstantiatePrefab(ResPath, parent);
  if (!t) return;  // logged by the loader; bursts then fly nothing and call back at once
  t->SetActive(false);
  iconTemplate_.Reset(t);
  for (int i = 0; i < InstansCount; ++i) AddIcon();
}

// Adds one inactive copy of the template to the idle queue. On failure the queue is left
// unchanged, which is how SpawnFlights notices that it must stop asking.
void UIParticleMove::AddIcon() {
  engine::GameObject* t = iconTemplate_.Get();
  if (!t) return;
  engine::Transform* parent = ParentOfCurrency ? ParentOfCurrency->transform() : transform();
  engine::GameObject* icon = engine::Instantiate(t, parent, false);
  if (!icon) return;
  ++made_;
  icon->SetActive(true);
  icon->transform()->SetLocalScale({1, 1, 1});
  icon->transform()->SetPosition({startPos.x, startPos.y, 0});
  icon->SetActive(false);
  iconQueue_.emplace_back(icon);
}

void UIParticleMove::IconFly(IconType type, int count, engine::Vector3 startPoint, engine::Vector3 endPoint,
                             Action action, bool /*playSound*/) {
  // The points must be set first, because the burst copies endPos when it is queued. Passing true
  // makes the given points win over StartRect and TargetRect.
  SetPos(startPoint, endPoint, true);
  BoombToCollectCurrency(count, type, std::move(action));
}

void UIParticleMove::SetPos(engine::Vector3 startPoint, engine::Vector3 endPoint, bool useGiven) {
  if (useGiven) {
    startPos = startPoint;
    for (auto& icon : iconQueue_)
      if (engine::GameObject* go = icon.Get()) go->transform()->SetPosition(startPoint);
  } else {
    startPos = StartRect ? StartRect->transform()->position() : startPoint;
    if (TargetRect) endPoint = TargetRect->transform()->position();
  }
  endPos = endPoint;
}

void UIParticleMove::BoombToCollectCurrency(int count, IconType type, Action action) {
  auto pending = std::make_shared<Pending>(Pending{std::move(action)});
  if (!iconTemplate_ || !gameObject()->activeInHierarchy()) {
    // No icon to fly (no prefab, or the effect is hidden): the caller's step must still run.
    pending->Run();
    // Nothing is queued on this path, so callBack does not run, only the action.
    return;
  }
  firstArrived = false;
  Count = count;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. With limits 1 and 10, a count of 25 flies 10 icons and a count of 0 flies one.
  const int n = std::clamp(count, MinIcon, std::max(MinIcon, MaxIcon));
  iconCount = n;
  // Listed before any flight exists, so that stopping the effect during WaitTime still runs the
  // action.
  pending_.push_back(pending);
  // Copied now: a later SetPos changes endPos but not the target of a burst that is still waiting.
  const engine::Vector3 to = endPos;
  // The routine: wait, start every flight, wait for the burst's length, then the finished hook.
  if (WaitTime > 0) Tweener_Delay::Delay(this, WaitTime);
  Tweener_Misc::Finish(this, [this, to, n, type, pending] { SpawnFlights(to, n, type, pending); });
  // Ten icons at an interval of 0.01 with a TimeToCollect of 1 wait 1.1 s. The interval only
  // lengthens this wait and varies the flight times; the icons all start together.
  Tweener_Delay::Delay(this, CoinFlyInteral * static_cast<float>(iconCount) + TimeToCollect);
  Tweener_Misc::Finish(this, [this] {
    if (callBack) callBack();
  });
  Sequence();
}

void UIParticleMove::SpawnFlights(engine::Vector3 to, int count, IconType type,
                                  const std::shared_ptr<Pending>& pending) {
  while (static_cast<int>(iconQueue_.size()) < count) {
    const size_t before = iconQueue_.size();
    AddIcon();
    // No icon could be made, so the burst goes on with those in the queue instead of looping
    // forever.
    if (iconQueue_.size() == before) break;
  }
  std::vector<engine::Vector3> from;
  from.reserve(iconQueue_.size());
  // Read before the loop pops anything, so from[i] belongs to the i-th icon taken from the front.
  for (auto& icon : iconQueue_) from.push_back(icon ? icon->transform()->position() : startPos);
  bool handedOver = false;
  for (int i = 0; i < count && !iconQueue_.empty(); ++i) {
    engine::GameObject* icon = iconQueue_.front().Get();
    const size_t size = iconQueue_.size();
    iconQueue_.pop_front();
    // The first flight that starts carries the action and later ones get null. If icon 0 is gone,
    // icon 1 takes it. A lost icon has already been popped, so it leaves the queue for good.
    const bool started = FlyIcon(icon, from[static_cast<size_t>(i)], to, TimeToCollect, type,
                                 handedOver ? nullptr : pending);
    if (started) {
      handedOver = true;
    } else {
      engine::Log::Error("异常信息：" + std::to_string(i) + "\t:\t" + std::to_string(size) + "\n" +
                         "the icon could not fly (it is gone)");
    }
  }
  // No flight took the action: it runs now rather than never.
  if (!handedOver) pending->Run();
  // Drops the bursts whose action has run, this one or earlier ones; those still in flight stay
  // listed for FlushPending.
  std::erase_if(pending_, [](const std::shared_ptr<Pending>& p) { return p->done(); });
}

// The offset is added on screen, so Range means the same at any depth. Without a camera it is
// added to the world x and y instead.
engine::Vector3 UIParticleMove::BendPoint(engine::Vector3 from) const {
  const float dx = Math::Random(-Range, Range), dy = Math::Random(-Range, Range);
  if (engine::Camera* cam = mainCamera.Get()) {
    engine::Vector3 s = cam->WorldToScreenPoint(from);
    s.x += dx;
    s.y += dy;
    return cam->ScreenToWorldPoint(s);
  }
  return {from.x + dx, from.y + dy, from.z};
}

bool UIParticleMove::FlyIcon(engine::GameObject* icon, engine::Vector3 from, engine::Vector3 to, float timeTotal,
                             IconType type, const std::shared_ptr<Pending>& pending) {
  if (!icon) return false;
  // The bend lies around the start, so icons scatter first and then converge on the target. Three
  // control points with a SegmentNum of 15 make a path of 45 points.
  const engine::Vector3 control[] = {from, BendPoint(from), to};
  const std::vector<engine::Vector3> path = CatmullRomPath::Sample(control, SegmentNum);
  icon->SetActive(true);
  engine::Transform* tr = icon->transform();
  tr->SetPosition(from);
  if (auto* image = icon->GetComponent<engine::Image>()) {
    if (type == IconType::Empty) {
      image->SetSprite(nullptr);
    } else {
      const auto& sprite = type == IconType::Diamond ? spDiamond : spCoin;
      image->SetSprite(sprite.shared());
      const float s = Math::Random(iconMinScale, iconMaxScale);
      tr->SetLocalScale({s, s, s});
    }
    image->SetNativeSize();
  }
  auto& tweens = engine::TweenManager::Default();
  // The tweens run on after this call, so they hold the icon through a Ref and test it on each
  // use, as it may be destroyed in flight.
  engine::Ref<engine::GameObject> ref(icon);
  const float angle = static_cast<float>(Math::Random(-180, 179));
  tweens
      .To([ref] { return ref ? ref->transform()->localEulerAngles().z : 0.0f; },
          [ref](float z) {
            if (!ref) return;
            engine::Vector3 e = ref->transform()->localEulerAngles();
            e.z = z;
            ref->transform()->SetLocalEulerAngles(e);
          },
          angle, timeTotal)
      .SetEase(engine::Ease::Linear)
      .SetTarget(this)
      .SetLink([ref] { return static_cast<bool>(ref); });
  const float j = Math::Random(-CoinFlyInteral, CoinFlyInteral);
  // The random part keeps icons from landing in step, and no flight is shorter than 0.5 s: a
  // timeTotal of 1 with an interval of 0.01 lasts 0.99 to 1.01 s, one of 0.3 lasts 0.5 s.
  const float duration = std::max(timeTotal + j, 0.5f);
  // The completion and kill hooks each get a copy of the lambda, so the flag is shared on the
  // heap. It keeps a flight from landing twice, which would queue the same icon twice.
  auto arrived = std::make_shared<bool>(false);
  auto arrive = [this, ref, pending, arrived] {
    if (*arrived) return;
    *arrived = true;
    if (!firstArrived) {
      if (FirstFlyTargetHandler) FirstFlyTargetHandler();
      firstArrived = true;
    }
    // Run before the icon is tested, so an icon destroyed in flight does not take the burst's
    // action with it.
    if (pending) pending->Run();
    if (engine::GameObject* go = ref.Get()) {
      go->SetActive(false);
      go->transform()->SetPosition(startPos);
      iconQueue_.push_back(ref);
    }
  };
  engine::Tween move = tweens.Path([ref] { return ref ? ref->transform()->position() : engine::Vector3(0); },
                                   [ref](engine::Vector3 p) {
                                     if (ref) ref->transform()->SetPosition(p);
                                   },
                                   path, duration, engine::PathOptions{10, {}});
  if (curve_)
    move.SetEase(curve_);
  else
    move.SetEase(engine::Ease::Linear);
  move.SetTarget(this).OnComplete(arrive).OnKill(arrive);
  return true;
}

// The move takes a fixed 0.5 s and timeTotal sets only the spin, so the 0.3 s from OnPickup ends
// the spin 0.2 s before arrival. The move is linked to the pickup and not targeted at this effect,
// so FlushPending does not stop it.
void UIParticleMove::Fly3d(Pool* pool, engine::Vector3 from, engine::Vector3 to, float timeTotal) {
  Node* pickup = pool ? pool->Create() : nullptr;
  if (!pickup) return;
  engine::Transform* tr = pickup->transform();
  tr->SetPosition(from);
  Tweener_Rotate::Rotate(pickup, timeTotal, static_cast<double>(Math::Random(-180, 179)))
      .SetEase(engine::Ease::Linear);
  pickup->Sequence();
  engine::Ref<Node> ref(pickup);
  engine::Tween move = engine::TweenManager::Default().To(
      [ref] { return ref ? ref->transform()->position() : engine::Vector3(0); },
      [ref](engine::Vector3 p) {
        if (ref) ref->transform()->SetPosition(p);
      },
      to, 0.5f);
  if (curve_) move.SetEase(curve_);
  move.SetLink([ref] { return static_cast<bool>(ref); }).OnComplete([ref] {
    if (Node* n = ref.Get()) n->Destroy(true);
  });
}

void UIParticleMove::FlyCoin3d(engine::Vector3 from, engine::Vector3 to, float timeTotal, Action) {
  Fly3d(poolDiamond.Get(), from, to, timeTotal);
}

void UIParticleMove::FlyItem3d(engine::Vector3 from, engine::Vector3 to, float timeTotal, Action) {
  Fly3d(poolItem.Get(), from, to, timeTotal);
}

// Goes from world to screen through mainCamera, then to a local point of the icons' parent, and
// back to world. The local z is 0, which puts the result in the plane of that parent.
engine::Vector3 UIParticleMove::OverWorldPoint(engine::Vector3 world) const {
  const engine::Camera* cam = mainCamera.Get();
  engine::GameObject* space = ParentOfCurrency ? ParentOfCurrency.Get() : gameObject();
  if (!cam) return world;
  const engine::Vector3 screen = cam->WorldToScreenPoint(world);
  engine::Vector2 local;
  if (!engine::UiLayout::ScreenPointToLocal(space, {screen.x, screen.y}, local)) return world;
  return space->transform()->TransformPoint({local.x, local.y, 0});
}

void UIParticleMove::OnPickup(bool itemCard, engine::Vector3 ballWorld, engine::Vector3 to) {
  const engine::Vector3 from = OverWorldPoint(ballWorld);
  if (itemCard)
    FlyItem3d(from, to, 0.3f);
  else
    FlyCoin3d(from, to, 0.3f);
}

void UIParticleMove::FlushPending() {
  // Stopping the effect lands every icon in flight (their kill hooks run) and every burst's action.
  engine::TweenManager::Default().KillByTarget(this);
  // Taken out of the member first, so an action that starts a new burst cannot change the list
  // while it is being walked.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) p->Run();
}

void UIParticleMove::OnDisable() {
  Node::OnDisable();
  FlushPending();
}

void UIParticleMove::OnDestroy() {
  FlushPending();
  // A newer instance may have taken the slot already, and then it must stay.
  if (gInstance.Get() == this) gInstance.Reset();
}

// FirstFlyTargetHandler and callBack are not bound; they stay empty until code assigns them, hence
// the tests before each call.
void UIParticleMove::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("mainCamera", mainCamera);
  b.Field("ResPath", ResPath);
  b.Field("spDiamond", spDiamond);
  b.Field("spCoin", spCoin);
  b.Field("ParentOfCurrency", ParentOfCurrency);
  b.Field("MaxIcon", MaxIcon);
  b.Field("MinIcon", MinIcon);
  b.Field("Range", Range);
  b.Field("TimeToCollect", TimeToCollect);
  b.Field("CoinFlyInteral", CoinFlyInteral);
  b.Field("StartRect", StartRect);
  b.Field("TargetRect", TargetRect);
  b.Field("Count", Count);
  b.Field("WaitTime", WaitTime);
  b.Field("FlyCur", FlyCur);
  b.Field("SegmentNum", SegmentNum);
  b.Field("InstansCount", InstansCount);
  b.Field("iconMinScale", iconMinScale);
  b.Field("iconMaxScale", iconMaxScale);
  b.Field("transFlyTarget", transFlyTarget);
  b.Field("poolDiamond", poolDiamond);
  b.Field("poolItem", poolItem);
}

}  // namespace Quarno::Application::Effects

ENGINE_REGISTER_COMPONENT(Quarno::Application::Effects::UIParticleMove);
