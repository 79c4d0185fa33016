#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/default_materials.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(ParticleSystem, "ParticleSystem");

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;
uint64_t nextSeed = 0x9E3779B97F4A7C15ull;

// Seeds from a fixed sequence (splitmix64), so runs repeat.
uint64_t NextSeed() {
  uint64_t z = (nextSeed += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void ParticleRange::Bind(FieldBinder& b) {
  b.Field("min", min);
  b.Field("max", max);
}

void ParticleBurst::Bind(FieldBinder& b) {
  b.Field("time", time);
  b.Field("count", count);
  b.Field("cycles", cycles);
  b.Field("interval", interval);
}

void ParticleSystem::ResetSeedSequence() { nextSeed = 0x9E3779B97F4A7C15ull; }

void ParticleSystem::Seed() {
  if (seeded_ && seededWith_ == randomSeed) return;
  rng_ = randomSeed != 0 ? randomSeed * 0x2545F4914F6CDD1Dull + 1 : NextSeed();
  if (rng_ == 0) rng_ = 1;
  seeded_ = true;
  seededWith_ = randomSeed;
}

float ParticleSystem::Random01() {
  // xorshift64*
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24);
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  f(this);
  if (!withChildren || !gameObject()) return;
  static thread_local std::vector<ParticleSystem*> found;
  const size_t start = found.size();  // calls may nest
  gameObject()->GetComponentsInChildren(found);
  for (size_t i = start; i < found.size(); ++i)
    if (found[i] != this) f(found[i]);
  found.resize(start);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) { p->PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForTree(withChildren, [behavior](ParticleSystem* p) { p->StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) { p->PauseSelf(); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) { p->ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
  if (state_ == State::PAUSED) {
    state_ = pausedFrom_;
    if (state_ == State::PLAYING) return;
  }
  if (state_ == State::PLAYING) return;
  if (randomSeed != 0) seeded_ = false;  // a fixed seed replays the same particles each play
  Seed();
  state_ = State::PLAYING;
  time_ = 0.0f;
  delayLeft_ = std::max(0.0f, startDelay);
  emitCarry_ = 0.0f;
  burstsDone_.assign(bursts.size(), 0);
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  if (behavior == ParticleStopBehavior::STOP_EMITTING_AND_CLEAR) particles_.clear();
  state_ = particles_.empty() ? State::STOPPED : State::STOPPING;
}

void ParticleSystem::PauseSelf() {
  if (state_ == State::PAUSED || !isPlaying()) return;
  pausedFrom_ = state_;
  state_ = State::PAUSED;
}

void ParticleSystem::ClearSelf() {
  particles_.clear();
  if (state_ == State::STOPPING) state_ = State::STOPPED;
}

void ParticleSystem::Emit(int count) {
  Seed();
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  Seed();  // picks up a seed set after the system started
  if (particles_.capacity() == 0) particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 1, 100000)));
  Vector3 pos(0), dir(0, 0, 1);
  auto randomDirection = [this] {
    const float z = Random01() * 2 - 1, phi = Random01() * 2 * kPi, r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vector3(r * std::cos(phi), r * std::sin(phi), z);
  };
  switch (shape) {
    case ParticleShape::POINT:
      dir = randomDirection();
      break;
    case ParticleShape::SPHERE:
    case ParticleShape::HEMISPHERE: {
      dir = randomDirection();
      if (shape == ParticleShape::HEMISPHERE) dir.z = std::abs(dir.z);
      pos = dir * (shapeRadius * std::cbrt(Random01()));
      break;
    }
    case ParticleShape::CONE: {
      const float u = std::sqrt(Random01()), phi = Random01() * 2 * kPi;
      const float spread = glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)) * u;
      pos = Vector3(std::cos(phi), std::sin(phi), 0) * (shapeRadius * u);
      dir = Vector3(std::sin(spread) * std::cos(phi), std::sin(spread) * std::sin(phi), std::cos(spread));
      break;
    }
    case ParticleShape::BOX:
      pos = (Vector3(Random01(), Random01(), Random01()) - 0.5f) * shapeBoxSize;
      break;
  }
  if (simulationSpace == ParticleSpace::WORLD && transform()) {
    pos = transform()->TransformPoint(pos);
    dir = transform()->rotation() * dir;
  }
  Particle p;
  p.position = pos;
  p.velocity = dir * startSpeed.Lerp(Random01());
  p.color = startColor;
  p.size = startSize.Lerp(Random01());
  p.lifetime = std::max(1e-3f, startLifetime.Lerp(Random01()));
  p.age = 0.0f;
  particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
  if (state_ == State::PAUSED) return;
  dt *= simulationSpeed;
  if (dt <= 0) return;

  Vector3 gravity(0, -kGravity * gravityModifier, 0);
  if (simulationSpace == ParticleSpace::LOCAL && transform()) gravity = glm::conjugate(transform()->rotation()) * gravity;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }

  if (state_ == State::PLAYING) {
    if (delayLeft_ > 0) {
      delayLeft_ -= dt;
      if (delayLeft_ > 0) return;
      dt = -delayLeft_;
      delayLeft_ = 0;
    }
    if (burstsDone_.size() != bursts.size()) burstsDone_.resize(bursts.size(), 0);  // bursts set while playing
    const float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    while (state_ == State::PLAYING) {
      const float step = std::min(remaining, cycle - time_);
      time_ += step;
      remaining -= step;
      emitCarry_ += std::max(0.0f, rateOverTime) * step;
      while (emitCarry_ >= 1.0f) {
        EmitOne();
        emitCarry_ -= 1.0f;
      }
      for (size_t b = 0; b < bursts.size() && b < burstsDone_.size(); ++b) {
        const ParticleBurst& burst = bursts[b];
        while (burstsDone_[b] < std::max(1, burst.cycles) &&
               time_ >= burst.time + burstsDone_[b] * std::max(0.0f, burst.interval)) {
          for (int k = 0; k < burst.count; ++k) EmitOne();
          ++burstsDone_[b];
        }
      }
      if (time_ < cycle - 1e-6f) break;
      if (!looping) {
        state_ = particles_.empty() ? State::STOPPED : State::STOPPING;
        break;
      }
      time_ = 0.0f;
      std::fill(burstsDone_.begin(), burstsDone_.end(), 0);
      if (remaining <= 0) break;
    }
  } else if (state_ == State::STOPPING && particles_.empty()) {
    state_ = State::STOPPED;
  }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == ParticleSpace::LOCAL && transform() ? transform()->TransformPoint(p.position) : p.position;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * (1.0f + (endSizeMultiplier - 1.0f) * t);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  Color c = p.color;
  c.a *= 1.0f + (endAlphaMultiplier - 1.0f) * t;
  return c;
}

Bounds ParticleSystem::bounds() const {
  const Vector3 origin = transform() ? transform()->position() : Vector3(0);
  if (particles_.empty()) return {origin, Vector3(0)};
  const Matrix4 m = transform() ? transform()->localToWorldMatrix() : Matrix4(1.0f);
  const bool local = simulationSpace == ParticleSpace::LOCAL;
  Vector3 lo(1e30f), hi(-1e30f);
  float biggest = 0;
  for (const Particle& p : particles_) {
    const Vector3 w = local ? Vector3(m * Vector4(p.position, 1.0f)) : p.position;
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
    biggest = std::max(biggest, p.size * std::max(1.0f, endSizeMultiplier));
  }
  Bounds b = Bounds::FromMinMax(lo, hi);
  b.extents += Vector3(biggest * 0.5f);
  return b;
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  particles_.clear();
  state_ = State::STOPPED;
}

void ParticleSystem::Bind(FieldBinder& b) {
  Renderer::Bind(b);
  b.Field("duration", duration);
  b.Field("looping", looping);
  b.Field("playOnAwake", playOnAwake);
  b.Field("startDelay", startDelay);
  b.Field("startLifetime", startLifetime);
  b.Field("startSpeed", startSpeed);
  b.Field("startSize", startSize);
  b.Field("startColor", startColor);
  b.Field("gravityModifier", gravityModifier);
  b.Field("maxParticles", maxParticles);
  b.Enum("simulationSpace", simulationSpace, {"LOCAL", "WORLD"});
  b.Field("simulationSpeed", simulationSpeed);
  int32_t seed = static_cast<int32_t>(randomSeed);
  b.Field("randomSeed", seed);
  randomSeed = static_cast<uint32_t>(seed);
  b.Field("rateOverTime", rateOverTime);
  b.Field("bursts", bursts);
  b.Enum("shape", shape, {"POINT", "SPHERE", "HEMISPHERE", "CONE", "BOX"});
  b.Field("shapeRadius", shapeRadius);
  b.Field("shapeAngle", shapeAngle);
  b.Field("shapeBoxSize", shapeBoxSize);
  b.Field("endSizeMultiplier", endSizeMultiplier);
  b.Field("endAlphaMultiplier", endAlphaMultiplier);
}

const Material& ParticleSystem::DefaultMaterial() const { return DefaultMaterials::Particle(); }

}  // namespace engine
