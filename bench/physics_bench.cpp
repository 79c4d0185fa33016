// Physics: one fixed step of a fast ball running over a track of 300 boxes, 40 of them trigger volumes.
#include <benchmark/benchmark.h>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

// Counts the hooks it hears and keeps the ball's forward speed, as the run's ball does.
struct BallDriver : engine::Behaviour {
  int contacts = 0;
  void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
  void OnCollisionStay(const engine::Collision&) override { ++contacts; }
  void OnCollisionExit(const engine::Collision&) override { ++contacts; }
  void OnTriggerEnter(engine::Collider*) override { ++contacts; }
  void OnTriggerStay(engine::Collider*) override { ++contacts; }
  void OnTriggerExit(engine::Collider*) override { ++contacts; }
};

void BM_PhysicsStepBallOn300Boxes(benchmark::State& state) {
  engine::Application& app = engine::Application::Get();
  app.ResetForTests();
  engine::GameObject* track = engine::GameObject::Create("Track");
  const float plate = 15.63f;
  // Two lanes of 130 plates laid end to end, and 40 trigger volumes (coins, boosts) over the first lane.
  for (int i = 0; i < 260; ++i) {
    engine::GameObject* piece = engine::GameObject::Create("Plate", track->transform());
    piece->transform()->SetLocalPosition({(i / 130) * 8.0f, -1, plate * (i % 130)});
    piece->AddComponent<engine::BoxCollider>()->SetSize({6, 2, plate});
  }
  for (int i = 0; i < 40; ++i) {
    engine::GameObject* piece = engine::GameObject::Create("Coin", track->transform());
    piece->transform()->SetLocalPosition({0, 1, plate * (3 * i + 1)});
    auto* box = piece->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetTrigger(true);
  }
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->transform()->SetLocalPosition({0, 0.5f, 0});
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::CONTINUOUS);
  auto* driver = ball->AddComponent<BallDriver>();
  app.Step(2);

  const float end = plate * 125;
  for (auto _ : state) {
    if (body->transform()->position().z > end || body->transform()->position().y < -5) {
      body->SetPosition({0, 0.5f, 0});
    }
    body->SetVelocity({0, body->velocity().y, 60});
    engine::Physics::Simulate(1.0f / 60.0f);
  }
  state.counters["hooks/step"] = benchmark::Counter(driver->contacts / static_cast<double>(state.iterations()));
  app.ResetForTests();
}
BENCHMARK(BM_PhysicsStepBallOn300Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
