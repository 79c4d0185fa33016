/*
 * Moves the player's ball through a run and reacts to what it touches. Contact callbacks choose
 * the forward speed and the tunnel, finish and jump flags, and UpdateGame turns these into the
 * body's velocity. SetGrounded is the hinge between track and air: it drives the streak loop, the
 * landing puff, the air-frame count and the burn effect that starts after a long flight. Update
 * handles the visible side, rolling the ball and fading its shadow. The run's end is asked for
 * through Run::Request, either from EndRun or after the finish plate's delay.
 */
#include "app/run/character.h"

#include <algorithm>
#include <cmath>

#include "app/run/chain_lightning.h"
#include "app/run/control.h"
#include "app/run/elements.h"
#include "app/run/generator.h"
#include "app/run/pieces.h"
#include "app/run/plate_generator.h"
#include "app/run/run_links.h"
#include "app/saves.h"
#include "app/slope_controller.h"
#include "data/app_context.h"
#include "data/ball_item.h"
#include "data/counter.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "data/task_biz.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "framework/math.h"
#include "framework/sound.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "framework/vibration.h"

namespace Quarno::Application::Entities {

namespace {

// Tween names are how later code finds a running animation: the first is the ball's streak loop,
// the others are camera zooms that a landing may speed up or a new zoom must not double.
constexpr const char* kAnimation = "animation";
constexpr const char* kBoostFov = "animation.boost";
constexpr const char* kTrampolineFov = "animation.trampoline";
constexpr const char* kCircleFov = "animation.circle";

// The default pitch of -1 means the source keeps the pitch it has. Nothing plays while sound is
// not enabled.
void PlayOnce(engine::AudioSource* source, double pitch = -1) {
  if (!source || Audio::Sound::state() != Audio::Sound::State::ENABLE) return;
  if (pitch > -1) source->SetPitch(static_cast<float>(pitch));
  source->PlayOneShot(source->sharedClip());
}

void StopAndHide(engine::ParticleSystem* ps) {
  if (!ps) return;
  ps->Stop(true, engine::ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
  ps->gameObject()->SetActive(false);
}

bool HasTween(Node* node, const char* name) { return node && node->GetTween(name).IsActive(); }

// The collider that was hit may sit on a child of the piece, so the parent is tried as well, but
// no further up. Null when neither has the component.
template <class T>
T* OnObjectOrParent(engine::GameObject* object) {
  if (!object) return nullptr;
  if (T* t = object->GetComponent<T>()) return t;
  engine::Transform* parent = object->transform()->parent();
  return parent ? parent->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void Character::AudioSources::Bind(engine::FieldBinder& b) {
  b.Field("boost", boost);
  b.Field("plate", plate);
  b.Field("trampoline", trampoline);
}

void Character::AudioSourcesStates::Bind(engine::FieldBinder& b) { b.Field("coin", coin); }

void Character::Bind(engine::FieldBinder& b) {
  Ball::Bind(b);
  b.Field("audioSources", audioSources);
  b.Field("audioSourcesStates", audioSourcesStates);
  b.Field("content", content);
  b.Field("decoration", decoration);
  b.Field("shadow", shadow);
  b.Field("shadowFadeFrames", shadowFadeFrames);
  b.Field("ballMeshFilter", ballMeshFilter);
  b.Field("decMeshFilter", decMeshFilter);
  b.Field("decRenderer", decRenderer);
  b.Field("fireParticles", fireParticles);
  b.Field("linghtParticles", linghtParticles);
  b.Field("teleParticles", teleParticles);
  b.Field("shuiParticles", shuiParticles);
  b.Field("snowParticles", snowParticles);
  b.Field("musicParticles", musicParticles);
  b.Field("teleFollowParticles", teleFollowParticles);
  b.Field("teleHitParticles", teleHitParticles);
  b.Field("psBianfu", psBianfu);
  b.Field("trail1", trail1);
  b.Field("trail2", trail2);
  b.Field("uvLight1", uvLight1);
  b.Field("uvLight2", uvLight2);
  b.Field("uvLight3", uvLight3);
  b.Field("psCoin", psCoin);
  b.Field("rotationDecreaseFactor", rotationDecreaseFactor);
  b.Field("speedDecreaseFactor", speedDecreaseFactor);
  b.Field("speedStart", speedStart);
  b.Field("speedMin", speedMin);
  b.Field("gravity", gravity);
}

/* LIFECYCLE */

void Character::OnStart() {
  // A zero vector means no gravity of its own: the physics setting is left as it is.
  if (gravity != engine::Vector3(0, 0, 0)) engine::Physics::SetGravity(gravity);
}

void Character::OnCreate() {
  inTunnel = ended = grounded = finishReached = burning = false;
  // Counts as boosted until the first landing, so a trampoline reached before that gets the extra
  // speed.
  boosted = true;
  followParticles = effectParticles = hitParticles = nullptr;
  effect = BallEffect::NONE;
  jumpBoost = speed = rollSpeed = 0;
  airFrames = 0;
  engine::Transform* t = transform();
  t->SetLocalScale({1, 1, 1});
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalEulerAngles({0, 0, 0});
  finishPlate_ = nullptr;
  if (Node* s = shadow.Get()) s->Create(true);
  // The chosen ball is read again at each creation, so a change made between runs shows up here.
  ApplySkin();
  // The ball starts in the air, with the air-frame count at 1.
  SetGrounded(false);
}

// Hides the effects that ApplySkin switched on, so that the next creation starts with none of them
// showing.
void Character::OnDestroyed() {
  if (Node* s = shadow.Get()) s->Destroy(true);
  if (engine::MeshFilter* dec = decMeshFilter.Get()) dec->gameObject()->SetActive(false);
  StopAndHide(followParticles.Get());
  StopAndHide(effectParticles.Get());
  StopAndHide(hitParticles.Get());
}

void Character::SetPhysics(bool on) {
  if (engine::Rigidbody* body = components.rigidBody) {
    // A kinematic body is not moved by forces, which holds the ball still in the ready state.
    // Waking it on release keeps a sleeping body from hanging in place.
    body->SetKinematic(!on);
    if (on) body->WakeUp();
  }
}

void Character::OnGame() {
  Create(true);
  SetPhysics(true);
  // The speeds are set after Create because OnCreate zeroes them.
  speed = speedStart;
  rollSpeed = 20;
  if (Node* camera = Run::CameraNode(Scene())) {
    Tweener_Camera::Field(camera, 1.5, 60).SetEase(engine::Ease::OutSine);
    camera->Sequence();
  }
}

void Character::OnReady() {
  Create(true);
  SetPhysics(false);
}

void Character::OnLose() {
  Vibration::Vibrate(Vibration::Style::LIGHT);
  // The ball shrinks to nothing in 0.1 s and is destroyed when that ends, not before, so the
  // shrink can be seen.
  Tweener_Scale::Scale(this, 0.1, 0);
  Tweener_Misc::Finish(this, [this] { DestroyBall(); });
  Sequence();
}

void Character::DestroyBall() { Destroy(true); }

engine::Vector3 Character::Velocity() const {
  const engine::Rigidbody* body = components.rigidBody;
  return body ? body->velocity() : engine::Vector3(0, 0, 0);
}

void Character::SetVelocity(const engine::Vector3& v) {
  if (engine::Rigidbody* body = components.rigidBody) body->SetVelocity(v);
}

/* SPEED MODEL */

void Character::UpdateGame() {
  if (!states.create) return;
  const engine::Vector3 v = Velocity();
  // Three cases in order of priority. At the finish and in a tunnel a fixed downward speed presses
  // the ball onto the surface. Otherwise the vertical speed is left to physics, and a trampoline's
  // jumpBoost adds up to 40 forward: at speed 20 and jumpBoost 0.5 the ball moves at 40.
  if (finishReached)
    SetVelocity({v.x, -100, static_cast<float>(speed)});
  else if (inTunnel)
    SetVelocity({v.x, -40, static_cast<float>(speed)});
  else
    SetVelocity({v.x, v.y + static_cast<float>(Math::Lerp(0.0, -0.01, jumpBoost)),
                 static_cast<float>(speed + Math::Lerp(0.0, 40.0, jumpBoost))});
  // A full boost of 1 is used up after 100 calls.
  jumpBoost -= 0.01;
  // The forward speed doubles as the roll, read as degrees per frame by RollBall, so a faster ball
  // spins faster.
  rollSpeed = Velocity().z;
  // Speed drains in the air but not on the track, and this step does not let it fall below
  // speedMin. A jump that set speed to 0 is therefore lifted to speedMin here.
  if (!grounded) speed = std::max(speedMin, speed - speedDecreaseFactor);
  Entities::Generator* generator = Run::TrackGenerator(Scene());
  Generators::Plate* plates = generator ? generator->PlateGenerator() : nullptr;
  // More than 30 below the plate generator's height means the ball has missed the track.
  if (plates && transform()->localPosition().y < plates->position.y - 30) EndRun();
}

// Decides between win and loss by distance alone, so a fall past the goal still wins. With z 210,
// an offset of 300 and a level distance of 500, the sum 510 reaches the goal and GAMEWIN is
// requested; at z 190 it is LOSE.
void Character::EndRun() {
  const Counter* counter = Run::Progress();
  const float offset = counter ? counter->values.distanceOffset : 0.0f;
  const float target = counter ? counter->values.levelDistance : 0.0f;
  Run::Request(transform()->localPosition().z + offset >= target ? AppState::GAMEWIN : AppState::LOSE);
}

void Character::Update() {
  Element::Update();
  if (pause.state) return;
  RollBall();
  FollowContent();
  // Zero means on the track. SetGrounded(false) starts the count at 1, so the burn begins on the
  // 40th frame in the air. StartBurn ignores the repeated calls after that.
  if (airFrames >= 1) {
    ++airFrames;
    if (airFrames > 40) StartBurn();
  }
}

void Character::RollBall() {
  engine::Transform* t = transform();
  const float degrees = static_cast<float>(std::max(0.0, rollSpeed));
  if (degrees > 0) {
    // The turn is multiplied from the left, so the ball rolls about the world's x axis whatever
    // its present pose. Normalizing keeps rounding errors from building up over many frames.
    const engine::Quaternion turn = glm::angleAxis(glm::radians(degrees), engine::Vector3(1, 0, 0));
    t->SetRotation(glm::normalize(turn * t->rotation()));
  }
  // Without a new value from UpdateGame the roll runs down by itself. It may go below zero, which
  // the clamp above treats as standing still.
  rollSpeed -= rotationDecreaseFactor;
}

void Character::FollowContent() {
  // The position is copied and the rotation is not, so what hangs on the content node does not
  // spin with the ball.
  if (Node* c = content.Get()) c->transform()->SetPosition(transform()->position());
  FadeShadow();
}

void Character::FadeShadow() {
  Node* s = shadow.Get();
  if (!s || !s->states.create) return;
  engine::MeshRenderer* r = s->gameObject()->GetComponent<engine::MeshRenderer>();
  if (!r) return;
  // The shadow keeps its pose under the ball: high in a jump there is no track under it to lie on, so it
  // fades with the time in the air and comes back at the landing.
  const float k = airFrames <= 0 || shadowFadeFrames <= 0
                      ? 1.0f
                      : std::clamp(1.0f - static_cast<float>(airFrames) / static_cast<float>(shadowFadeFrames), 0.0f, 1.0f);
  const auto& shared = r->sharedMaterial();
  if (!shared) return;
  // A negative value means the alpha has not been read yet. It is taken once from the shared
  // material and kept as the full strength, so a fade is computed from it and not from an already
  // faded value. With a strength of 0.8 and 5 of 20 fade frames passed, the result is 0.8 * 0.75 =
  // 0.6.
  if (shadowAlpha_ < 0) shadowAlpha_ = shared->color.a;
  const float alpha = shadowAlpha_ * k;
  // material() is asked for only when the alpha differs, so a ball rolling on the track costs no
  // write.
  if (r->drawMaterial().color.a != alpha) r->material()->color.a = alpha;
}

/* GROUND AND AIR */

void Character::SetGrounded(bool g) {
  grounded = g;
  // Runs for take-off and landing alike and zeroes airFrames, so the count of 1 below has to be
  // set after it.
  StopFlyBurn();
  if (!g) {
    airFrames = 1;
    // Leaving the track ends the streaks.
    StopTween(kAnimation);
    return;
  }
  // A boost's bonus for the trampoline lasts until the next landing.
  boosted = false;
  Node* puff = decoration.Get();
  // A puff that is still showing is left to finish, so quick landings do not restart it.
  if (puff && !puff->states.create) {
    puff->Create(true);
    puff->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    // A duration of 0 sets full opacity at once, undoing the 0.1 at which the previous puff ended.
    Tweener_Color::Fade(puff, 0.0, 1.0);
    puff->Sequence();
    Tweener_Scale::Scale(puff, 0.13, 2);
    puff->Sequence();
    Tweener_Color::Fade(puff, 0.13, 0.1);
    Tweener_Misc::Finish(puff, [this] { EndLandingPuff(); });
    puff->Sequence();
  }
  // One streak loop at a time: a landing while already grounded (a plate after a slope) replaces the loop
  // instead of adding a second one.
  StopTween(kAnimation);
  // A looping delay: OnGround runs every 0.05 s, about 20 streaks a second, until the tween is
  // stopped by its name.
  Tweener_Delay::Delay(this, 0.05);
  Tweener_Misc::Finish(this, [this] { OnGround(); });
  Tweener_Misc::Name(this, kAnimation);
  Tweener_Misc::Loops(this);
  Sequence();
  if (Node* camera = Run::CameraNode(Scene())) {
    // Running zooms are hurried home instead of cut off, so the view does not jump: a return of 5
    // s takes 0.5 s at ten times the speed.
    if (engine::Sequence s = camera->GetTween(kBoostFov); s.IsActive()) s.SetTimeScale(10);
    if (engine::Sequence s = camera->GetTween(kTrampolineFov); s.IsActive()) s.SetTimeScale(10);
  }
}

void Character::EndLandingPuff() {
  if (Node* puff = decoration.Get()) puff->Destroy(true);
}

// Spawns one streak that shoots down from the ball. The streak comes from a pool, so its pose is
// set afresh and it has to go back through Destroy on each way out.
void Character::OnGround() {
  Entities::Elements* pools = Run::Pools(Scene());
  Pool* pool = pools ? pools->characterDecoration3.Get() : nullptr;
  Node* host = content.Get();
  if (!pool || !host) return;
  auto* streak = dynamic_cast<CharacterDecoration3*>(pool->Create());
  if (!streak) return;
  const engine::Vector3 v{Math::Random(-0.25f, 0.25f), -1, 0};
  streak->transform()->SetParent(host->transform(), false);
  Node* element = streak->element.Get();
  if (!element) {
    streak->Destroy(true);
    return;
  }
  // The element may have been used before; an old move must not pull it away from its new start.
  element->StopTweens(false);
  engine::Transform* et = element->transform();
  et->SetLocalScale({0.5f, Math::Random(1.0f, 3.0f), 1});
  et->SetLocalPosition({0, 0, 0.5f});
  // Turns the streak's long side along its flight. Straight down, atan2 gives -90 degrees and the
  // sum is 0; with v.x at 0.25 it is about -76, so the streak tilts by 14.
  et->SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(v.y, v.x)) + 90.0f});
  // The callback holds a reference instead of a raw pointer and checks it when the move ends a
  // second later.
  engine::Ref<Node> pooled(streak);
  Tweener_Move::MoveBy(element, 1.0, 10 * v.x, 10 * v.y, 10 * v.z);
  Tweener_Misc::Finish(element, [pooled] {
    if (Node* n = pooled.Get()) n->Destroy(true);
  });
  element->Sequence();
}

void Character::StartBurn() {
  if (burning) return;
  // Set even for a skin without an air effect, so the rest of the flight skips this work. The
  // trails are hidden only when there is an effect to take their place.
  burning = true;
  if (engine::ParticleSystem* ps = effectParticles.Get()) {
    ps->Play(true);
    if (engine::TrailRenderer* t = trail1.Get()) t->gameObject()->SetActive(false);
    if (engine::TrailRenderer* t = trail2.Get()) t->gameObject()->SetActive(false);
  }
}

void Character::StopFlyBurn() {
  airFrames = 0;
  // airFrames is cleared before this check because short flights, which never burned, must restart
  // their count too.
  if (!burning) return;
  // The LIGHT skin strikes its bolts just at the end of a burn, so a short hop shows none.
  if (effect == BallEffect::LIGHT) {
    for (Misc::UVChainLightning* l : {uvLight1.Get(), uvLight2.Get(), uvLight3.Get()})
      if (l) l->StartLight(transform());
  }
  burning = false;
  if (engine::ParticleSystem* ps = effectParticles.Get()) ps->Stop(true);
  // The burst is set by the teleport skin alone; for the others the reference is null and nothing
  // plays.
  if (engine::ParticleSystem* ps = hitParticles.Get()) ps->Play(true);
  if (engine::TrailRenderer* t = trail1.Get()) t->gameObject()->SetActive(true);
  if (engine::TrailRenderer* t = trail2.Get()) t->gameObject()->SetActive(true);
}

/* SKIN */

void Character::ApplySkin() {
  GameDataDao* dao = AppContext::Get().Dao();
  const BallItem* ball = dao ? dao->curBallItem : nullptr;
  GameConfig* config = GameConfig::GetInstance();
  if (ball && config) {
    if (engine::MeshFilter* mf = ballMeshFilter.Get()) {
      // A missing mesh or texture keeps what the ball already shows, so it does not turn
      // invisible. The decoration below differs: without a mesh it is switched off.
      if (auto mesh = config->GetBallMesh(ball->ballModel)) mf->SetSharedMesh(mesh);
      if (auto* r = mf->gameObject()->GetComponent<engine::MeshRenderer>())
        if (auto tex = engine::Resources::Load<engine::Texture>("Balls/" + ball->pic)) r->material()->mainTexture = tex;
    }
    if (engine::MeshFilter* dec = decMeshFilter.Get()) {
      auto mesh = config->GetMesh(ball->model);
      if (mesh) {
        dec->SetSharedMesh(mesh);
        if (engine::MeshRenderer* r = decRenderer.Get())
          r->material()->mainTexture = engine::Resources::Load<engine::Texture>("Desc/" + ball->descPic);
      }
      dec->gameObject()->SetActive(mesh != nullptr);
    }
  }
  // The previous skin's effects are hidden before the references are cleared, since afterwards
  // nothing here would lead to them.
  StopAndHide(followParticles.Get());
  StopAndHide(effectParticles.Get());
  StopAndHide(hitParticles.Get());
  followParticles = effectParticles = hitParticles = nullptr;
  effect = BallEffect::NONE;
  // Without a chosen ball the value is 0, which falls to the default case and leaves the ball with
  // no effect.
  const int eff = ball ? ball->eff : 0;
  // Makes an air effect ready without playing it: it is emptied and activated here, and StartBurn
  // plays it later.
  auto air = [this](engine::ParticleSystem* ps, BallEffect kind) {
    effectParticles = ps;
    if (ps) {
      ps->Stop(true, engine::ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
      ps->gameObject()->SetActive(true);
    }
    effect = kind;
  };
  switch (eff) {
    case 1: air(linghtParticles.Get(), BallEffect::LIGHT); break;
    case 2: air(fireParticles.Get(), BallEffect::FIRE); break;
    case 4: air(shuiParticles.Get(), BallEffect::SHUI); break;
    case 5: air(snowParticles.Get(), BallEffect::SNOW); break;
    case 6: air(psBianfu.Get(), BallEffect::STAR); break;
    // The one skin with three parts: the follow effect plays from now on, the air effect waits for
    // a burn and the hit effect for the end of that burn.
    case 3:
      air(teleParticles.Get(), BallEffect::TELEPORT);
      followParticles = teleFollowParticles.Get();
      hitParticles = teleHitParticles.Get();
      if (engine::ParticleSystem* ps = followParticles.Get()) {
        ps->gameObject()->SetActive(true);
        ps->Play(true);
      }
      if (engine::ParticleSystem* ps = hitParticles.Get()) ps->gameObject()->SetActive(true);
      break;
    // Has a follow effect and no air effect, so effectParticles stays null and the trails remain
    // visible in long flights.
    case 7:
      followParticles = musicParticles.Get();
      if (engine::ParticleSystem* ps = followParticles.Get()) {
        ps->gameObject()->SetActive(true);
        ps->Play(true);
      }
      effect = BallEffect::MUSIC;
      break;
    default: break;
  }
}

/* CAMERA */

void Character::CameraFov(const char* name, bool stopFirst, float peak, float peakTime, float hold, float rest,
                          float restTime) {
  // Queues a zoom to peak, an optional hold and the way back to rest, then starts them as one
  // named sequence. The finish-free trampoline call, for example, goes to 70 in 0.3 s and back to
  // 60 in 2 s.
  Node* camera = Run::CameraNode(Scene());
  if (!camera) return;
  // Stops the camera's other tweens as well, so that two zooms do not pull at the field of view
  // together.
  if (stopFirst) camera->StopTweens(false);
  Tweener_Camera::Field(camera, peakTime, peak).SetEase(engine::Ease::InSine);
  if (hold > 0) Tweener_Delay::Delay(camera, hold);
  Tweener_Camera::Field(camera, restTime, rest).SetEase(engine::Ease::InOutSine);
  Tweener_Misc::Name(camera, name);
  camera->Sequence();
}

/* CONTACTS */

void Character::OnCollisionEnter(const engine::Collision& collision) {
  // A ball that is not in play may still touch things; such contacts must not change its state.
  if (!states.create) return;
  engine::GameObject* other = collision.gameObject();
  if (!other) return;
  const std::string& tag = other->tag;
  if (tag == "TUNNEL") {
    inTunnel = true;
    // UpdateGame holds this speed while inTunnel is set, as nothing drains it on the ground.
    speed = 33;
    SetGrounded(true);
  } else if (tag == "TUNNELTOP") {
    inTunnel = false;
    // Raises a slow ball to 40 and leaves a faster one alone.
    speed = std::max(speed, 40.0);
    SetGrounded(true);
  } else if (tag == "BEGIN") {
    speed = 5;
  } else if (tag == "DANGER") {
    // Several obstacles can be hit in a row; the first one settles the run.
    if (ended) return;
    ended = true;
    EndRun();
  } else if (tag == "ROLLER") {
    if (Roller* r = OnObjectOrParent<Roller>(other)) speed = r->GetSpeed();
    SetGrounded(true);
    const engine::Vector3 v = Velocity();
    // A hard push downward keeps the ball on the roller. UpdateGame carries the vertical speed
    // over, so it lasts beyond this call.
    SetVelocity({v.x, -200, v.z});
  } else if (tag == "SLOP") {
    speed = 40;
    SetGrounded(true);
  } else if (tag == "DISK") {
    Disk* d = OnObjectOrParent<Disk>(other);
    const engine::Vector3 v = Velocity();
    if (d) {
      // Forward motion is turned into lift: at 40 forward and a jumpRate of 0.5 the ball rises at
      // 20. The velocity is the one on arrival, before the disk's own speed takes over.
      SetVelocity({v.x, v.z * d->jumpRate, v.z});
      speed = d->GetSpeed();
    }
    SetGrounded(true);
  }
}

void Character::OnCollisionExit(const engine::Collision& collision) {
  if (!states.create) return;
  engine::GameObject* other = collision.gameObject();
  if (!other) return;
  const std::string& tag = other->tag;
  if (tag == "SLOP" || tag == "DISK" || tag == "ROLLER") {
    SetGrounded(false);
  } else if (tag == "TUNNEL") {
    // Gives the steering its lanes of -15 to 15 on leaving the tunnel.
    if (Control* c = Run::Steering(Scene())) c->SetLanes(-15, 15, -15, 15);
    inTunnel = false;
    speed = 40;
    SetGrounded(false);
  }
}

void Character::OnTriggerEnter(engine::Collider* collider) {
  if (!states.create || !collider) return;
  engine::GameObject* other = collider->gameObject();
  const std::string& tag = other->tag;
  Node* camera = Run::CameraNode(Scene());
  TaskBiz* tasks = AppContext::Get().Tasks();
  if (tag == "TRAMPOLINE") {
    SetGrounded(false);
    // The bonus has to be added before the kick is computed, because the kick grows with the
    // square of the speed: 40 gives 16 upward, and a boosted 50 gives 25.
    if (boosted) speed += 10;
    const engine::Vector3 v = Velocity();
    SetVelocity({v.x, v.y + static_cast<float>(speed * speed / 100.0), v.z});
    // From here the forward drive comes from jumpBoost, 40 at first and fading; speed is zeroed
    // after the kick has used it, so the two do not add up.
    jumpBoost = 1;
    speed = 0;
    // The boost's zoom goes wider, to 80, and is not overridden by this smaller one.
    if (!HasTween(camera, kBoostFov)) CameraFov(kTrampolineFov, false, 70, 0.3f, 0, 60, 2);
    if (tasks) tasks->AddJump(1);
    PlayOnce(audioSources.trampoline.Get());
  } else if (tag == "FINISH") {
    speed = 5;
    SetGrounded(true);
    FinishPlate* plate = OnObjectOrParent<FinishPlate>(other);
    if (plate) plate->PlayPsWin();
    // The trigger can be entered again while the ball settles; the win must be timed and requested
    // once.
    if (!finishReached) {
      finishReached = true;
      finishPlate_ = plate;
      PlayOnce(audioSources.plate.Get());
      // Gives the plate's effect 2 s to play before the win. This sequence is not named, so the
      // SetGrounded calls that stop the streak loop by name leave it running.
      Tweener_Delay::Delay(this, 2.0);
      Tweener_Misc::Finish(this, [this] {
        if (FinishPlate* p = finishPlate_.Get()) p->HideTexture();
        Run::Request(AppState::GAMEWIN);
      });
      Sequence();
    }
  } else if (tag == "BOOST") {
    // Adds to the present speed, so boosts in a row stack: 40 becomes 60, then 80.
    speed += 20;
    boosted = true;
    CameraFov(kBoostFov, true, 80, 0.3f, 0, 60, 5);
    if (tasks) tasks->AddBoost(1);
    PlayOnce(audioSources.boost.Get());
  } else if (tag == "CIRCLE") {
    // A floor, not a bonus: a ball already faster than 100 keeps its speed. OnTriggerStay repeats
    // it, since in the air speed would drain inside the ring.
    speed = std::max(100.0, speed);
    if (!HasTween(camera, kCircleFov)) CameraFov(kCircleFov, false, 120, 0.3f, 1, 60, 2);
  } else if (tag == "COIN" || tag == "ItemCard") {
    OnCoin(other, tag == "ItemCard");
  } else if (tag == "PLATE") {
    OnPlate(other);
  }
}

void Character::OnTriggerStay(engine::Collider* collider) {
  if (!states.create || !collider) return;
  if (collider->gameObject()->tag == "CIRCLE") speed = std::max(100.0, speed);
}

void Character::OnTriggerExit(engine::Collider* collider) {
  if (!states.create || !collider) return;
  const std::string& tag = collider->gameObject()->tag;
  if (tag == "PLATE" || tag == "FINISH") {
    SetGrounded(false);
  } else if (tag == "JUMP") {
    const engine::Vector3 v = Velocity();
    // Bounds the jump height whatever the approach: 40 counts as 50 and lifts at 150, 100 counts
    // as 80 and lifts at 240.
    const float w = std::clamp(v.z, 50.0f, 80.0f);
    speed = 0;
    SetVelocity({v.x, 3 * w, 10});
    SetGrounded(false);
  }
}

// The half width is 3 units per unit of scale. A plate at x 0 with scale 2 reaches to 6, so a ball
// at 6.05 lands and one at 6.2 falls past. The absolute value lets a mirrored plate work the same
// way.
bool Character::OnPlateSurface(float ballX, float plateX, float plateScaleX) {
  // The landing counts while the ball's centre is over the plate, with 0.1 of tolerance past either edge.
  const float half = 3.0f * std::abs(plateScaleX);
  return std::abs(ballX - plateX) <= half + 0.1f;
}

void Character::OnPlate(engine::GameObject* object) {
  Plate* plate = OnObjectOrParent<Plate>(object);
  if (!plate) return;
  const engine::Transform* pt = plate->transform();
  // The world scale is used because the plate's parents may be scaled too. A ball beside the plate
  // leaves here with its speed and air state unchanged.
  if (!OnPlateSurface(transform()->position().x, pt->position().x, pt->lossyScale().x)) return;
  const engine::Vector3 v = Velocity();
  // Replaces the falling speed with a small hop, so the impact does not carry on into the next
  // frame.
  SetVelocity({v.x, 10, v.z});
  speed = plate->GetSpeed();
  SetGrounded(true);
  // Plates with the index of the one landed on stop moving, including that plate itself; pooled
  // ones not in play are passed over.
  if (Entities::Elements* pools = Run::Pools(Scene()))
    if (Pool* pool = pools->plate.Get())
      for (int i = 0; i < pool->Count(); ++i)
        if (auto* p = dynamic_cast<Plate*>(pool->Element(i)); p && p->states.create && p->GetIndex() == plate->GetIndex())
          p->StopTweens(false);
  PlayOnce(audioSources.plate.Get());
}

void Character::OnCoin(engine::GameObject* object, bool itemCard) {
  Coin* coin = OnObjectOrParent<Coin>(object);
  // A collected coin is destroyed below, so a second contact with it stops here and is not counted
  // twice.
  if (!coin || !coin->states.create) return;
  SlopeController* scene = Scene();
  engine::GameObject* target = scene ? (itemCard ? scene->tranSkinEnter.Get() : scene->diamondTarget.Get()) : nullptr;
  // The flight starts where the ball is on screen and ends on its counter.
  if (target) Pickups().Raise(itemCard, transform()->position(), target->transform()->position());
  // Read before the coin goes back, while it still stands for this pickup.
  engine::AudioSource* sound = coin->audioSources.coin.Get();
  coin->Destroy(true);
  if (engine::ParticleSystem* ring = psCoin.Get()) ring->Play(true);
  // An item card makes the flight, ring and sound but adds nothing to the coin count or the
  // currency task.
  if (!itemCard) {
    if (Counter* counter = Run::Progress()) counter->CollectCoin(1);
    if (TaskBiz* tasks = AppContext::Get().Tasks()) tasks->AddCurrency(1);
    // The diamonds are in the board record now: keep them even if the game is closed from the run.
    Saves::BoardSoon();
  }
  // The argument is evaluated before the call, so the pitch state moves on even when sound is off.
  PlayOnce(sound, audioSourcesStates.coin.Update(0.02));
}

// One event for the whole program, created on first use, so listeners stay subscribed when the
// ball is destroyed or replaced. It carries the item-card flag, the start and the target position.
engine::Event<bool, engine::Vector3, engine::Vector3>& Character::Pickups() {
  static engine::Event<bool, engine::Vector3, engine::Vector3> event;
  return event;
}

ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Ball);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Character);

}  // namespace Quarno::Application::Entities
