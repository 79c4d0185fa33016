/*
 * Sets up the run's pieces as they come out of their pools and drives those that act while live. A
 * creation step usually hangs the piece on the run's world root, which distance recycling depends
 * on, and then applies its skin; slopes also put out coins and tunnels arrange their side objects
 * by level. Since copies are reused, creation and start steps set again the state an earlier use
 * may have left. Coins animate only once they come into sight, and tunnel floors narrow the
 * steering lanes while the ball touches them.
 */
#include "app/run/pieces.h"

#include <algorithm>

#include "app/run/control.h"
#include "app/run/elements.h"
#include "app/slope_controller.h"
#include "app/run/run_links.h"
#include "data/counter.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/audio/audio_source.h"
#include "framework/math.h"
#include "engine/tween/tween_manager.h"
#include "framework/tweener_access.h"
#include "framework/tweener_families.h"

namespace Quarno::Application::Entities {

namespace {

// Without a progress counter the run counts as level 1, theme 0 and not endless, so pieces can
// still be created.
int CurrentLevel() {
  const Counter* c = Run::Progress();
  return c ? c->values.level : 1;
}

int CurrentTheme() {
  const Counter* c = Run::Progress();
  return c ? c->values.themeIndex : 0;
}

bool EndlessMode() {
  const Counter* c = Run::Progress();
  return c && c->mode == CounterMode::ENDLESS;
}

// Switches a child node off (hidden, not live) whatever its start step has done so far.
void SwitchOff(Node* node) {
  if (node) node->Destroy(false);
}

}  // namespace

// StayOrRecycle takes back only nodes whose direct parent is the world root, so a piece that skips
// this call is not recycled by distance on its own. A reused copy already under the root is left
// as it is, and without a root the node keeps its parent.
void ParentToWorld(Node* node) {
  auto* entity = dynamic_cast<Entity*>(node);
  engine::Transform* root = Run::WorldRoot(entity ? entity->Scene() : Run::Scene());
  if (root && node->transform()->parent() != root) node->transform()->SetParent(root, false);
}

// Base fields are bound first, then the class's own. The quoted names are the keys the binder
// looks fields up by, so renaming one cuts it off from data saved under the old name.
void SpeedElement::Bind(engine::FieldBinder& b) {
  Element::Bind(b);
  b.Field("ballSpeed", ballSpeed);
}

/* PLATE */

void Plate::OnCreate() {
  ParentToWorld(this);
  // Both extras start hidden on every use of the plate; whatever wants one has to create it after
  // this step.
  SwitchOff(trampoline.Get());
  SwitchOff(boost.Get());
  ApplySkin();
}

// Lets one plate carry the colliders for n plates in a row. The centre sits at half the length, so
// each box starts at the plate's own z 0 and ends at n * kLength. Across, both span x -3 to 3; in
// height collider1 covers -1.8 to 0.2 and collider2 -1 to 1.
void Plate::EnableColliders(int n) {
  const float l = static_cast<float>(n) * kLength;
  if (engine::BoxCollider* c = collider1.Get()) {
    c->SetEnabled(true);
    c->SetCenter({0, -0.8f, l / 2});
    c->SetSize({6, 2, l});
  }
  if (engine::BoxCollider* c = collider2.Get()) {
    c->SetEnabled(true);
    c->SetCenter({0, 0, l / 2});
    c->SetSize({6, 2, l});
  }
}

// The boxes keep their last size while disabled; EnableColliders sets it anew.
void Plate::DisableColliders() {
  if (engine::BoxCollider* c = collider1.Get()) c->SetEnabled(false);
  if (engine::BoxCollider* c = collider2.Get()) c->SetEnabled(false);
}

void Plate::Bind(engine::FieldBinder& b) {
  SpeedElement::Bind(b);
  b.Field("trampoline", trampoline);
  b.Field("boost", boost);
  b.Field("collider1", collider1);
  b.Field("collider2", collider2);
  b.Field("index", index);
}

/* FINISH PLATE */

void FinishPlate::OnCreate() {
  // Cleared here as well as in OnDestroyed, so a reused plate does not show particles left from an
  // earlier win.
  if (engine::ParticleSystem* ps = psGameWin.Get()) ps->Stop(true, engine::ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
  ParentToWorld(this);
  ApplySkin();
}

void FinishPlate::OnDestroyed() {
  if (engine::ParticleSystem* ps = psGameWin.Get()) ps->Stop(true, engine::ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
}

void FinishPlate::PlayPsWin() {
  if (engine::ParticleSystem* ps = psGameWin.Get()) ps->Play(true);
}

void FinishPlate::ApplySkin() {
  engine::MeshRenderer* mesh = meshRender.Get();
  if (!mesh) return;
  const std::shared_ptr<engine::Material>& material = mesh->sharedMaterial();
  // The texture goes on the shared material, so whatever else draws with that material changes
  // too. Theme 0 loads Plates/2002, theme 3 Plates/2005. The theme is read at each creation, so a
  // reused plate follows the current one.
  if (!material) return;
  // A missing picture leaves the material without one.
  material->mainTexture = engine::Resources::Load<engine::Texture>("Plates/" + std::to_string(CurrentTheme() + 2002));
}

void FinishPlate::Bind(engine::FieldBinder& b) {
  SpeedElement::Bind(b);
  b.Field("psGameWin", psGameWin);
  b.Field("meshRender", meshRender);
  b.Field("index", index);
}

/* SLOPE */

void Slope::OnCreate() {
  ParentToWorld(this);
  ApplySkin();
  // One chance in percent is drawn for the whole slope and each spot then rolls against it, so
  // slopes differ in how rich they are: with c = 20, ten spots give about two coins. In endless
  // mode every usable spot gets a coin.
  const int c = Math::Random(0, 30);
  const bool endless = EndlessMode();
  auto* scene = Scene();
  auto* pools = Run::Pools(scene);
  for (const auto& ref : poss) {
    engine::Transform* spot = ref.Get();
    const bool place = endless ? Math::Probably(100) : Math::Probably(c);
    if (!spot || !place || !pools) continue;
    Node* coin = pools->coin ? pools->coin->Create() : nullptr;
    if (!coin) continue;
    engine::Transform* t = coin->transform();
    // As a child of the slope the coin goes back to its pool through the slope's
    // DestroyChildNodes; its own distance check passes it over because its parent is not the world
    // root.
    t->SetParent(transform(), false);
    // The spots may sit below child objects: take the spot's placement relative to the slope itself.
    t->SetPosition(spot->position());
    t->SetRotation(spot->rotation());
    // Local to the slope and set after parenting. Coin::StartLoops divides its bob by this scale,
    // so the coin moves equally far whatever the value, as long as no component is zero.
    t->SetLocalScale({2, 2, 2});
  }
}

void Slope::Bind(engine::FieldBinder& b) {
  SpeedElement::Bind(b);
  b.Field("meshRender", meshRender);
  b.Field("leng", leng);
  b.Field("poss", poss);
}

/* PLATE CIRCLE, DISK, ROLLER, TUNNELS */

void PlateCircle::OnCreate() {
  ParentToWorld(this);
  ApplySkin();
}

void PlateCircle::Bind(engine::FieldBinder& b) {
  SpeedElement::Bind(b);
  b.Field("meshRenders", meshRenders);
  b.Field("leng", leng);
}

void Disk::OnCreate() {
  ParentToWorld(this);
  ApplySkin();
}

void Disk::Bind(engine::FieldBinder& b) {
  SpeedElement::Bind(b);
  b.Field("diskType", diskType);
  b.Field("meshRender", meshRender);
  b.Field("leng", leng);
  b.Field("jumpRate", jumpRate);
}

void Roller::OnCreate() {
  ParentToWorld(this);
  ApplySkin();
}

void Roller::Bind(engine::FieldBinder& b) {
  SpeedElement::Bind(b);
  b.Field("meshRender", meshRender);
  b.Field("leng", leng);
}

void Tunnel::OnCreate() {
  ParentToWorld(this);
  ApplySkin();
  PlaceSideObjects(CurrentLevel());
}

// Chooses by level and chance whether none, one or both side objects show, and where.
void Tunnel::PlaceSideObjects(int level) {
  if (level <= 5)
    if (engine::MeshRenderer* r = dangerRender.Get()) r->gameObject()->SetActive(false);
  // Up to level 10 v is 0 and both sides stay off. Level 11 adds 33, so v cannot pass 83 and at
  // most one side shows. From level 17 the added part is capped at 50: at least one side always
  // shows, and both do when the roll is 36 or more.
  const int v = level <= 10 ? 0 : Math::Random(0, 50) + std::min(3 * level, 50);
  engine::GameObject* l = left.Get();
  engine::GameObject* r = right.Get();
  // Keeps the object's x, which tells left from right, and replaces only y and z.
  auto place = [](engine::GameObject* o, float y, float z) {
    if (!o) return;
    const engine::Vector3 p = o->transform()->localPosition();
    o->transform()->SetLocalPosition({p.x, y, z});
  };
  // Every placement in both branches keeps y + z = -15, so the objects slide along one slanting
  // line, lower as they lie further on. With d = 10 and e = 30 the first lands at y -20, z 5 and
  // the second at y -50, z 35. A coin toss decides which side comes first.
  if (v >= 86) {
    if (l) l->SetActive(true);
    if (r) r->SetActive(true);
    engine::GameObject* first = Math::Probably(50) ? r : l;
    engine::GameObject* second = first == r ? l : r;
    const int d = Math::Random(5, 20);
    place(first, static_cast<float>(-10 - d), static_cast<float>(d - 5));
    const int e = Math::Random(0, 10) + 25;
    place(second, static_cast<float>(-10 - d - e), static_cast<float>(d - 5 + e));
  } else if (v >= 46) {
    engine::GameObject* on = Math::Probably(50) ? l : r;
    engine::GameObject* off = on == l ? r : l;
    if (on) on->SetActive(true);
    if (off) off->SetActive(false);
    const int d = Math::Random(10, 40);
    // With d = 20 this gives y -35, z 20, on the same slanting line as the pair above.
    place(on, static_cast<float>(-15 - d), static_cast<float>(d));
  } else {
    // Needed for reused tunnels, whose sides may still be on from an earlier use.
    if (l) l->SetActive(false);
    if (r) r->SetActive(false);
  }
}

void Tunnel::Bind(engine::FieldBinder& b) {
  SpeedElement::Bind(b);
  b.Field("topRender", topRender);
  b.Field("dangerRender", dangerRender);
  b.Field("roadRender", roadRender);
  b.Field("left", left);
  b.Field("right", right);
  b.Field("leng", leng);
}

// Creation leaves the blocks as they are; they are only bound below.
void TunnelLongLong::OnCreate() {
  ParentToWorld(this);
  ApplySkin();
}

void TunnelLongLong::Bind(engine::FieldBinder& b) {
  SpeedElement::Bind(b);
  b.Field("landRenders", landRenders);
  b.Field("blocks", blocks);
  b.Field("leng", leng);
}

void BeginTunnel::OnCreate() {
  ParentToWorld(this);
  ApplySkin();
}

void BeginTunnel::Bind(engine::FieldBinder& b) {
  SpeedElement::Bind(b);
  b.Field("meshRender", meshRender);
  b.Field("topRender", topRender);
  b.Field("roadRender", roadRender);
  b.Field("leng", leng);
}

void ShapeTunnel::OnCreate() {
  ParentToWorld(this);
  ApplySkin();
}

void ShapeTunnel::Bind(engine::FieldBinder& b) {
  SpeedElement::Bind(b);
  b.Field("topRender", topRender);
  b.Field("roadRender", roadRender);
  b.Field("leng", leng);
}

/* SMALL PIECES */

void Trampoline::Bind(engine::FieldBinder& b) {
  Element::Bind(b);
  b.Field("element", element);
}

void CharacterDecoration3::Bind(engine::FieldBinder& b) {
  Element::Bind(b);
  b.Field("element", element);
}

void Coin::AudioSources::Bind(engine::FieldBinder& b) { b.Field("coin", coin); }

void Coin::OnCreate() {
  // Placed by the caller after this: the loops start from the first frame in sight.
  animating_ = false;
}

namespace {

constexpr float kBobHeight = 0.4f;  // up and back, in the coin's parent's space
constexpr float kBobTime = 0.5f;    // seconds each way
constexpr float kSightMargin = 3;   // a coin's reach around its centre, world units

// A step of the coin's own sequence that moves `moved` by `by` (its local space), added to what else moves it.
void BobStep(Coin* coin, engine::Transform* moved, const engine::Vector3& by) {
  // The tween adds an offset instead of moving to a target, so a step of by followed by one of -by
  // ends where it began. It is appended to the coin's own sequence even when a child is what
  // moves, so StopLoops ends it through the coin.
  engine::Tween tw = engine::TweenManager::Default().To(moved, engine::TweenManager::Getter<engine::Vector3>{},
                                                        &tweener_access::AddToLocalPositionOf, by, kBobTime);
  tw.SetBlendable(true).SetTarget(coin).SetEase(engine::Ease::InOutSine);
  AppendToNode(coin, tw);
}

}  // namespace

void Coin::Update() {
  if (!states.create) return;
  SlopeController* scene = Run::Scene();
  // A coin that has just gone back to its pool must not start its loops again, so nothing below
  // may run for it.
  if (!StayOrRecycle(scene)) return;
  // At rest under its piece (the face bobs, not the coin) the coin's world position is kept, not recomputed.
  const Sight sight = SightOf(position_.Of(*transform()), kSightMargin, scene);
  // A coin beyond the visible depth changes nothing: one at rest waits, one already moving goes
  // on. A paused coin does not start, but it can still be stopped once it is behind the camera.
  if (!animating_ && sight == Sight::IN_SIGHT && !pause.state)
    StartLoops();
  else if (animating_ && sight == Sight::BEHIND)
    StopLoops();
}

void Coin::StartLoops() {
  animating_ = true;
  engine::Transform* root = transform();
  engine::Transform* moved = bob.Get();
  engine::Vector3 by{0, kBobHeight, 0};
  if (moved && moved != root) {
    auto* trigger = gameObject()->GetComponent<engine::BoxCollider>();
    // Recorded once, before the first bob moves anything. Later starts work from these values,
    // because the child may have been stopped halfway and the trigger already enlarged; reading
    // them again would make the errors add up.
    if (!restKnown_) {
      restKnown_ = true;
      bobRest_ = moved->localPosition();
      if (trigger) triggerCenter_ = trigger->center(), triggerSize_ = trigger->size();
    }
    // The same bob as the coin's own would be, in the coin's space: its placement turns and scales it.
    by = glm::inverse(root->localRotation()) * by / root->localScale();
    // Undoes whatever offset the last stop left. By now the bob is in the coin's own space: an
    // unrotated coin of scale 2 moves its child by 0.4 / 2 = 0.2.
    moved->SetLocalPosition(bobRest_);
    if (trigger) {
      // The trigger stays still while the face bobs, so it is stretched to cover the whole path. A
      // box of height 1 centred at 0 with a bob of 0.2 gets centre 0.1 and height 1.2, reaching
      // from -0.5 to 0.7. Setting it only on a difference spares the collider needless changes on
      // later starts.
      const engine::Vector3 center = triggerCenter_ + by * 0.5f, size = triggerSize_ + glm::abs(by);
      if (trigger->center() != center) trigger->SetCenter(center);
      if (trigger->size() != size) trigger->SetSize(size);
    }
  } else {
    // With no separate child to move, the coin itself bobs in its parent's space, by the full 0.4
    // and with its trigger unchanged.
    moved = root;
  }
  // Up and then back, half a second each; both steps must be appended before the sequence is set
  // looping and started.
  BobStep(this, moved, by);
  BobStep(this, moved, -by);
  Tweener_Misc::Loops(this);
  Sequence();
  // The coin's face turns about its up axis while it bobs (its own sequence, alongside).
  if (Node* face = spin.Get()) {
    Tweener_Rotate::RotateBy(face, spinTime, 0, 360, 0);
    Tweener_Misc::Loops(face);
    face->Sequence();
  }
}

// Ends both sequences, since the face's turn runs apart from the coin's bob. The moved child is
// not put back here; StartLoops does that.
void Coin::StopLoops() {
  animating_ = false;
  StopTweens(false);
  if (Node* face = spin.Get()) face->StopTweens(false);
}

void Coin::Bind(engine::FieldBinder& b) {
  Element::Bind(b);
  b.Field("audioSources", audioSources);
  b.Field("spin", spin);
  b.Field("spinTime", spinTime);
  b.Field("bob", bob);
}

void Decoration::OnCreate() {
  ParentToWorld(this);
  // The upper limit is drawn first, then the height below it. Most decorations sit between y -4
  // and 8; about three in ten may reach as high as 20 to 28.
  const float r = Math::Probably(30) ? Math::Random(0.05f, 0.07f) : 0.02f;
  if (Node* e = element.Get()) {
    // The height is set after Create, so it holds whatever the element's own creation step did to
    // its place.
    e->Create(true);
    e->transform()->SetLocalPosition({0, 400.0f * Math::Random(-0.01f, r), 0});
  }
  ApplySkin();
}

void Decoration::Bind(engine::FieldBinder& b) {
  Element::Bind(b);
  b.Field("element", element);
  b.Field("meshRender", meshRender);
}

void Circle::OnCreate() { ParentToWorld(this); }

void Circle::Bind(engine::FieldBinder& b) {
  // Goes straight to Entity, so a circle reads no lengthOfDeath from the scene.
  Entity::Bind(b);
  b.Field("meshRender", meshRender);
  b.Field("leng", leng);
}

/* TUNNEL FLOOR */

void TunnelPlate::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other || other->tag != "CHARACTER") return;
  engine::Transform* parent = transform()->parent();
  // Lanes are centred on the tunnel, taken from the floor's parent, or on the floor itself if it
  // has none. A tunnel at x 10 confines the ball to 5 to 15.
  const float tx = parent ? parent->position().x : transform()->position().x;
  SlopeController* scene = controller.Get() ? controller.Get() : Run::Scene();
  if (Control* c = Run::Steering(scene)) c->SetLanes(tx - 5, tx + 5, tx - 5, tx + 5);
}

void TunnelPlate::OnCollisionExit(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other || other->tag != "CHARACTER") return;
  SlopeController* scene = controller.Get() ? controller.Get() : Run::Scene();
  // Back to the full width, wherever the tunnel stood.
  if (Control* c = Run::Steering(scene)) c->SetLanes(-15, 15, -15, 15);
}

void TunnelPlate::Bind(engine::FieldBinder& b) {
  b.Field("width", width);
  b.Field("controller", controller);
}

// Calls the Behaviour's Update directly, so Element's distance check does not run for this piece.
void CharacterDecoration2::Update() { engine::Behaviour::Update(); }

ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::SpeedElement);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Plate);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::FinishPlate);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Slope);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::PlateCircle);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Disk);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Roller);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Tunnel);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::TunnelLongLong);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::BeginTunnel);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::ShapeTunnel);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Trampoline);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Boost);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::DangerBlock);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::CharacterDecoration1);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::CharacterDecoration2);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::CharacterDecoration3);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Coin);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::ItemCard);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Decoration);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Circle);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::TunnelPlate);

}  // namespace Quarno::Application::Entities
