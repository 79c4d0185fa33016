// Two small effects: UVChainLightning, a jagged bolt rebuilt every frame by random midpoint displacement that
// switches itself off after lifeFrames; ParticleScale, which grows or shrinks its particle system.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace Quarno::Application::Misc {

class UVChainLightning : public engine::Behaviour {
 public:
  float detail = 1;
  float displacement = 15;
  engine::Ref<engine::Transform> target;  // not read
  engine::Ref<engine::Transform> start;   // anchor of the bolt
  float yOffset = 0;                      // not read
  engine::LineRenderer* lineRenderer = nullptr;
  std::vector<engine::Vector3> points;
  engine::Vector3 startPoint{0, 0, 0}, endPoint{0, 0, 0};
  int lifeFrames = 5;
  int count = 0;

  // Activates the bolt for 40 frames from the world origin (the argument is not used).
  void StartLight(engine::Transform* target);
  void Subdivide(const engine::Vector3& a, const engine::Vector3& b, float d);

  void Bind(engine::FieldBinder& b) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool started_ = false;
};

class ParticleScale : public engine::Behaviour {
 public:
  float scaleStep = 0.1f;  // not read
  engine::ParticleSystem* particle();
  void UpdateScale(float factor);
  void ReduceScale(float factor);
  void Bind(engine::FieldBinder& b) override;

 private:
  engine::ParticleSystem* particle_ = nullptr;
  bool looked_ = false;
};

}  // namespace Quarno::Application::Misc
