// Character: the player's ball. It rides the physics, but its forward speed is its own, set by the pieces it
// touches and decaying in the air; it detects the end of the run, wears the selected skin with its effect,
// rolls, leaves ground streaks, burns after a long flight and drives the camera's field of view.
#pragma once

#include <string>

#include "app/run/entity.h"
#include "engine/core/event.h"
#include "engine/core/types.h"
#include "framework/audio_state.h"

namespace engine {
class AudioSource;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class Collider;
struct Collision;
}  // namespace engine

namespace Quarno::Application::Misc {
class UVChainLightning;
}

namespace Quarno::Application::Entities {

class FinishPlate;

enum class BallEffect { NONE = 0, LIGHT = 1, FIRE = 2, TELEPORT = 3, SHUI = 4, SNOW = 5, STAR = 6, MUSIC = 7, EffCount = 8 };

class Character : public Ball {
 public:
  struct AudioSources {
    engine::Ref<engine::AudioSource> boost, plate, trampoline;
    void Bind(engine::FieldBinder& b);
  };
  struct AudioSourcesStates {
    Audio::State coin;  // rising pitch of coin sounds
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE FIELDS */
  AudioSources audioSources;
  AudioSourcesStates audioSourcesStates;
  engine::Ref<Node> content;     // follows the ball's position without its rotation; parent of the streaks
  engine::Ref<Node> decoration;  // the landing puff
  engine::Ref<Node> shadow;      // the contact shadow under the ball (a child of `content`), shown while it lives
  int shadowFadeFrames = 12;     // frames in the air over which the shadow fades out
  engine::Ref<engine::MeshFilter> ballMeshFilter, decMeshFilter;
  engine::Ref<engine::MeshRenderer> decRenderer;
  engine::Ref<engine::ParticleSystem> fireParticles, linghtParticles, teleParticles, shuiParticles, snowParticles,
      musicParticles, teleFollowParticles, teleHitParticles, psBianfu;
  engine::Ref<engine::TrailRenderer> trail1, trail2;
  engine::Ref<Misc::UVChainLightning> uvLight1, uvLight2, uvLight3;
  engine::Ref<engine::ParticleSystem> psCoin;  // the ring played at each coin pickup
  double rotationDecreaseFactor = 0.2, speedDecreaseFactor = 0.05, speedStart = 40, speedMin = 30;
  engine::Vector3 gravity{0, 0, 0};  // the run's physics gravity, set when the ball wakes (zero: left as it is)

  /* RUN FIELDS */
  double speed = 0, rollSpeed = 0, jumpBoost = 0;
  bool grounded = false, boosted = true, finishReached = false, burning = false, ended = false, inTunnel = false;
  int airFrames = 0;
  engine::Ref<engine::ParticleSystem> followParticles, effectParticles, hitParticles;
  BallEffect effect = BallEffect::NONE;

  /* STATE HOOKS (the run environment) */
  // Start of a run: the ball created, physics on, the start speed, the camera's field of view eased to 60.
  void OnGame();
  // Creates the ball with physics off (nothing reaches it).
  void OnReady();
  void OnMenu() {}
  void UpdateMenu() {}
  // The speed model, once per frame in GAME.
  void UpdateGame();
  // On LOSE and GAMEWIN: a light vibration, a shrink to 0 over 0.1 s, then DestroyBall.
  void OnLose();
  void DestroyBall();

  // Raised when the ball picks up a coin (false) or an item card (true), with the ball's world position and
  // the world position of the counter it flies to; the run HUD's icon flight listens (FlyCoin3d, FlyItem3d,
  // 0.3 s).
  static engine::Event<bool, engine::Vector3, engine::Vector3>& Pickups();

  bool GetBoost() const { return boosted; }
  // The body's velocity (zero without a body).
  engine::Vector3 Velocity() const;
  bool IsLive() const { return states.create; }

  void ApplySkin() override;
  // Landing (true) and take-off (false).
  void SetGrounded(bool g);
  void StartBurn();
  void StopFlyBurn();
  // One ground streak (every 0.05 s while grounded).
  void OnGround();
  void EndLandingPuff();

  // Whether a ball at x lands on a plate centred at plateX of x scale plateScaleX (its edges at 3 x scale
  // either side, with 0.1 of tolerance).
  static bool OnPlateSurface(float ballX, float plateX, float plateScaleX);

  void OnStart() override;
  void OnCreate() override;
  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;

  /* CONTACTS */
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  void Update() override;

 private:
  void RollBall();
  void FollowContent();
  // The contact shadow's strength for the current flight: 1 on the ground, down to 0 after shadowFadeFrames
  // in the air.
  void FadeShadow();
  // GAMEWIN at or past the level distance, else LOSE.
  void EndRun();
  void OnPlate(engine::GameObject* object);
  void OnCoin(engine::GameObject* object, bool itemCard);
  void CameraFov(const char* name, bool stopFirst, float peak, float peakTime, float hold, float rest,
                 float restTime);
  void SetVelocity(const engine::Vector3& v);
  // Physics on: the body moves; off: it is held (kinematic).
  void SetPhysics(bool on);
  engine::Ref<FinishPlate> finishPlate_;
  float shadowAlpha_ = -1;  // the shadow material's own alpha, read at the first fade
};

}  // namespace Quarno::Application::Entities
