// ParticleSystem: emits, moves and draws camera-facing particles. Simulated on the CPU in both backends
// with its own seeded generator, so a headless run gives the same particles every time.
//
//   { "ParticleSystem": { "duration": 1, "looping": false, "startLifetime": {"min": 0.5, "max": 1},
//     "startSpeed": {"min": 4, "max": 4}, "startSize": {"min": 0.1, "max": 0.3}, "startColor": [1, 0.8, 0.2, 1],
//     "gravityModifier": 1, "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}], "shape": "SPHERE",
//     "shapeRadius": 0.2 } }
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// A value picked uniformly between min and max for each particle.
struct ParticleRange {
  float min = 0.0f, max = 0.0f;
  ParticleRange() = default;
  ParticleRange(float v) : min(v), max(v) {}
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  float Lerp(float t) const { return min + (max - min) * t; }
  void Bind(FieldBinder& b);
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
  void Bind(FieldBinder& b);
};

enum class ParticleShape { POINT, SPHERE, HEMISPHERE, CONE, BOX };
enum class ParticleSpace { LOCAL, WORLD };
enum class ParticleStopBehavior { STOP_EMITTING, STOP_EMITTING_AND_CLEAR };

class ParticleSystem : public Renderer {
 public:
  ParticleSystem() : Renderer(RendererKind::PARTICLES) {}

  /* MAIN */
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  ParticleRange startLifetime{5.0f};
  ParticleRange startSpeed{5.0f};
  ParticleRange startSize{1.0f};
  Color startColor = Color::White();
  float gravityModifier = 0.0f;  // times 9.81 downward
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::LOCAL;
  float simulationSpeed = 1.0f;
  uint32_t randomSeed = 0;  // 0: the next seed of a fixed sequence; else each Play starts from it

  /* EMISSION */
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;

  /* SHAPE (emits along the object's +z for CONE, outward for spheres) */
  ParticleShape shape = ParticleShape::CONE;
  float shapeRadius = 1.0f;
  float shapeAngle = 25.0f;  // CONE, degrees
  Vector3 shapeBoxSize{1, 1, 1};

  /* OVER LIFETIME */
  float endSizeMultiplier = 1.0f;  // size at death, relative to start
  float endAlphaMultiplier = 1.0f;  // alpha at death, relative to start

  /* CONTROL (withChildren: also the particle systems below this object) */
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::STOP_EMITTING);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles now (playing or not).
  void Emit(int count);
  // Playing: emitting or with live particles left after a stop.
  bool isPlaying() const { return state_ == State::PLAYING || (state_ == State::STOPPING && !particles_.empty()); }
  bool isEmitting() const { return state_ == State::PLAYING; }
  bool isPaused() const { return state_ == State::PAUSED; }
  bool isStopped() const { return !isPlaying() && !isPaused(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    Color color;       // at birth
    float size;        // at birth
    float lifetime;
    float age;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  // Particle position in world space.
  Vector3 WorldPosition(const Particle& p) const;
  // Size and colour now (the over-lifetime multipliers applied).
  float CurrentSize(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;

  Bounds bounds() const override;
  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;

  // The render module: advances the simulation by `dt` seconds.
  void Step(float dt);
  // Restarts the fixed seed sequence of systems without a randomSeed (tests).
  static void ResetSeedSequence();

 protected:
  const Material& DefaultMaterial() const override;

 private:
  enum class State { STOPPED, PLAYING, STOPPING, PAUSED };
  void EmitOne();
  float Random01();
  template <class F>
  void ForTree(bool withChildren, F&& f);
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void PauseSelf();
  void ClearSelf();
  void Seed();

  State state_ = State::STOPPED;
  State pausedFrom_ = State::STOPPED;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  float emitCarry_ = 0.0f;
  std::vector<int> burstsDone_;  // cycles fired per burst this loop
  std::vector<Particle> particles_;
  uint64_t rng_ = 0;
  bool seeded_ = false;
  uint32_t seededWith_ = 0;
};

}  // namespace engine
