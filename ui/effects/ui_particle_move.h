// UIParticleMove: the reward icons that fly to a counter. A burst sends coin or diamond icons from one point
// along curved Catmull-Rom paths to a target and calls back when the first lands (IconFly); single 3D pickups
// spin and fly to a target and vanish (FlyCoin3d, FlyItem3d). One instance lives in the run scene (Instance).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "framework/node.h"
#include "framework/pool.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace Quarno::Application::Effects {

// The picture of a burst's icons; the values are the scratch card's reward types.
enum class IconType { Coin = 0, Diamond = 1, Empty = 2 };

class UIParticleMove : public Node {
 public:
  using Action = std::function<void()>;
  /* SCENE FIELDS */
  engine::Ref<engine::Camera> mainCamera;
  std::string ResPath;  // prefab of the burst icon; empty disables the icons (the action still runs)
  engine::AssetRef<engine::Sprite> spDiamond, spCoin;
  engine::Ref<engine::GameObject> ParentOfCurrency;
  int MaxIcon = 10, MinIcon = 1;
  float Range = 0;          // half-width, in screen units, of each icon's random bend
  float TimeToCollect = 0;  // nominal flight time
  float CoinFlyInteral = 0.01f;
  engine::Ref<engine::GameObject> StartRect, TargetRect;
  int Count = 10;
  float WaitTime = 0;
  std::vector<engine::Vector4> FlyCur;  // ease keys (time, value, in tangent, out tangent); empty: linear
  int SegmentNum = 15;
  int InstansCount = 10;
  float iconMinScale = 0.5f, iconMaxScale = 1.0f;
  engine::Ref<engine::GameObject> transFlyTarget;  // nothing reads it
  engine::Ref<Pool> poolDiamond, poolItem;
  Action FirstFlyTargetHandler;

  /* RUN-TIME */
  bool firstArrived = false;
  engine::Vector3 endPos{0}, startPos{0};
  int iconCount = 0;
  Action callBack;

  // The last created instance (null once it is gone).
  static UIParticleMove* Instance();
  engine::Vector3 EndPos() const { return endPos; }
  engine::Vector3 StartPos() const { return startPos; }

  // A burst of `count` icons (clamped to MinIcon..MaxIcon) from startPoint to endPoint (world points); `action`
  // runs exactly once: when the first icon lands, or at once when no icon can fly (no icon prefab, none
  // started), or when the flights are stopped before any lands (the effect hidden or destroyed).
  void IconFly(IconType type, int count, engine::Vector3 startPoint, engine::Vector3 endPoint, Action action,
               bool playSound = false);
  void SetPos(engine::Vector3 startPoint, engine::Vector3 endPoint, bool useGiven);
  void BoombToCollectCurrency(int count, IconType type, Action action);
  // One pooled 3D pickup from `from` to `to` (0.5 s, FlyCur), spinning about z for timeTotal; `action` unused.
  void FlyCoin3d(engine::Vector3 from, engine::Vector3 to, float timeTotal, Action action = nullptr);
  void FlyItem3d(engine::Vector3 from, engine::Vector3 to, float timeTotal, Action action = nullptr);
  // The ball's pickups: a coin (or an item card) flies from where the ball is on screen to `to`, the world
  // position of its counter (the currency bar's diamond, or the skin entry), in 0.3 s of spin.
  void OnPickup(bool itemCard, engine::Vector3 ballWorld, engine::Vector3 to);
  // A point of the run's world as the point of this effect's space that shows over it on screen (the
  // point itself without a camera or outside the last layout).
  engine::Vector3 OverWorldPoint(engine::Vector3 world) const;
  float FlyTime() const { return TimeToCollect + CoinFlyInteral * static_cast<float>(iconCount); }
  bool IsPlaying() const { return false; }
  void StopAni() {}
  // Idle icons waiting in the queue (tests).
  size_t idleIcons() const { return iconQueue_.size(); }
  // Icons made so far.
  size_t madeIcons() const { return made_; }

  void OnStart() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Pending;  // one burst's action, run once
  void LoadIconTemplate();
  void AddIcon();
  void SpawnFlights(engine::Vector3 to, int count, IconType type, const std::shared_ptr<Pending>& pending);
  // False when the flight could not start.
  bool FlyIcon(engine::GameObject* icon, engine::Vector3 from, engine::Vector3 to, float timeTotal, IconType type,
               const std::shared_ptr<Pending>& pending);
  void Fly3d(Pool* pool, engine::Vector3 from, engine::Vector3 to, float timeTotal);
  void FlushPending();
  engine::Vector3 BendPoint(engine::Vector3 from) const;

  engine::Ref<engine::GameObject> iconTemplate_;
  std::deque<engine::Ref<engine::GameObject>> iconQueue_;
  std::vector<std::shared_ptr<Pending>> pending_;
  std::shared_ptr<const class engine::EaseCurve> curve_;
  size_t made_ = 0;
  bool loaded_ = false;
};

}  // namespace Quarno::Application::Effects
