/*
 * Draws a short-lived lightning bolt and rescales particle systems. Update picks a new random end
 * point each frame, lets Subdivide fill the shared points list from the previous end to the new
 * one, and copies the list to the line renderer. StartLight rearms a bolt that has switched itself
 * off.
 */
#include "app/run/chain_lightning.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "framework/math.h"

namespace Quarno::Application::Misc {

/* CHAIN LIGHTNING */

void UVChainLightning::Awake() { lineRenderer = gameObject()->GetComponent<engine::LineRenderer>(); }

void UVChainLightning::Start() {
  // A bolt armed by StartLight before its first Start must keep its 40 frames and its origin;
  // without this check they would be overwritten with 5 frames and the anchor's position.
  if (started_) return;
  started_ = true;
  engine::Transform* anchor = start.Get();
  startPoint = endPoint = anchor ? anchor->position() : transform()->position();
  lifeFrames = 5;
}

void UVChainLightning::StartLight(engine::Transform*) {
  // Set before the activation, so a Start that follows from it returns early.
  started_ = true;
  gameObject()->SetActive(true);
  startPoint = endPoint = engine::Vector3(0, 0, 0);
  lifeFrames = 40;
  count = 0;
}

void UVChainLightning::Update() {
  ++count;
  // The new bolt begins where the last one ended, so successive bolts join up.
  startPoint = endPoint;
  points.clear();
  engine::Transform* anchor = start.Get();
  const engine::Vector3 base = anchor ? anchor->position() : transform()->position();
  endPoint = base + engine::Vector3(static_cast<float>(Math::Random(-30, 29)), static_cast<float>(Math::Random(-100, -1)),
                                    static_cast<float>(Math::Random(0, 49)));
  Subdivide(startPoint, endPoint, displacement);
  // Subdivide adds just the first point of a piece, so the end of the whole bolt is added here.
  points.push_back(endPoint);
  if (engine::LineRenderer* line = lineRenderer) {
    line->SetPositionCount(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) line->SetPosition(static_cast<int>(i), points[i]);
  }
  if (count > lifeFrames) gameObject()->SetActive(false);
}

void UVChainLightning::Subdivide(const engine::Vector3& a, const engine::Vector3& b, float d) {
  // The recursion ends when the halved displacement falls below detail, which must therefore be
  // positive. With 15 and 1 it goes 15, 7.5, 3.75, 1.875, 0.9375: four splits, 16 pieces, 17
  // points with the end.
  if (d < detail) {
    points.push_back(a);
    return;
  }
  const float r1 = Math::Random(0.0f, 1.0f);
  const float r2 = Math::Random(0.0f, 1.0f);
  const float r3 = Math::Random(0.0f, 1.0f);
  // The midpoint moves by at most d / 2 on an axis, 7.5 for the first split at 15.
  const engine::Vector3 m = (a + b) * 0.5f + engine::Vector3((r1 - 0.5f) * d, (r2 - 0.5f) * d, (r3 - 0.5f) * d);
  Subdivide(a, m, d / 2);
  Subdivide(m, b, d / 2);
}

void UVChainLightning::Bind(engine::FieldBinder& b) {
  b.Field("detail", detail);
  b.Field("displacement", displacement);
  b.Field("target", target);
  b.Field("start", start);
  b.Field("yOffset", yOffset);
  b.Field("lifeFrames", lifeFrames);
}

/* PARTICLE SCALE */

namespace {

// Works on the current values, so calls compound: growing by 0.1 and then reducing by 0.1 leaves
// 1.1 * 0.9 = 0.99 of the start.
void Scale(engine::ParticleSystem* ps, float k) {
  ps->startSize = engine::ParticleRange(ps->startSize.min * k, ps->startSize.max * k);
  ps->startSpeed = engine::ParticleRange(ps->startSpeed.min * k, ps->startSpeed.max * k);
}

}  // namespace

engine::ParticleSystem* ParticleScale::particle() {
  if (!looked_) {
    // Remembers a failed search too, so an object without particles is searched once.
    looked_ = true;
    particle_ = gameObject()->GetComponent<engine::ParticleSystem>();
  }
  return particle_;
}

void ParticleScale::UpdateScale(float factor) {
  engine::ParticleSystem* ps = particle();
  if (!ps) return;
  Scale(ps, 1 + factor);
}

void ParticleScale::ReduceScale(float factor) {
  engine::ParticleSystem* ps = particle();
  if (!ps) return;
  Scale(ps, 1 - factor);
}

void ParticleScale::Bind(engine::FieldBinder& b) { b.Field("scaleStep", scaleStep); }

ENGINE_REGISTER_COMPONENT(Quarno::Application::Misc::UVChainLightning);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Misc::ParticleScale);

}  // namespace Quarno::Application::Misc
