// Render components in a headless run: scene fields, particle simulation, trails, per-object materials,
// and the draw list's culling, batching and ordering.
#include <gtest/gtest.h>

#include "engine/app/time.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

class RenderComponents : public testing_support::EngineTest {
 protected:
  ParticleSystem* MakeBurst(int count, float lifetime, uint32_t seed) {
    auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 1;
    ps->rateOverTime = 0;
    ps->startLifetime = lifetime;
    ps->randomSeed = seed;
    ps->bursts = {{0.0f, count, 1, 0.01f}};
    ps->Play();
    return ps;
  }
};

TEST_F(RenderComponents, TestSceneLoadsWithEveryField) {
  engine::Resources::SetRoots({std::string(SLOPEMERGE_TEST_FIXTURES_DIR) + "/render"});
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("RenderTest"), "");
  EXPECT_TRUE(engine::RenderSettings::fog);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, 45);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->backgroundColor, Color(0.78f, 0.86f, 0.95f, 1));
  EXPECT_FLOAT_EQ(cam->farClipPlane, 200);
  ASSERT_NE(engine::Light::main(), nullptr);

  auto* ball = GameObject::Find("Ball")->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(ball->mesh(), nullptr);
  EXPECT_EQ(ball->sharedMaterial()->color, Color(0.92f, 0.18f, 0.12f, 1));
  EXPECT_NEAR(ball->bounds().size().x, 2.0f, 1e-4f);
  EXPECT_TRUE(ball->enabled());

  auto* star = GameObject::Find("Star")->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(star->sprite(), nullptr);
  EXPECT_EQ(star->drawSize(), engine::Vector2(2, 2));  // 128 px at 64 px per unit

  auto* trail = GameObject::Find("Trail")->GetComponent<engine::TrailRenderer>();
  EXPECT_FLOAT_EQ(trail->startWidth, 0.35f);
  EXPECT_EQ(trail->endColor, Color(1, 0.4f, 0.1f, 0));

  auto* burst = GameObject::Find("Burst")->GetComponent<ParticleSystem>();
  ASSERT_EQ(burst->bursts.size(), 1u);
  EXPECT_FLOAT_EQ(burst->startSpeed.max, 6);
  EXPECT_EQ(burst->shape, engine::ParticleShape::CONE);
  Step();
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(burst->particleCount(), 60);

  // Settings belong to their scene: the next scene starts from the defaults.
  engine::RenderSettings::fogColor = Color(0, 0, 0, 1);  // as game code may set them
  engine::SceneManager::LoadScene("Empty");
  Step();
  EXPECT_FALSE(engine::RenderSettings::fog);
  EXPECT_EQ(engine::RenderSettings::fogColor, Color(0.5f, 0.5f, 0.5f, 1));
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("RenderTest"), "");
  EXPECT_TRUE(engine::RenderSettings::fog);
  cam = engine::Camera::main();
  Step();  // the new burst goes off

  // The whole scene is in view of the main camera, nothing culled.
  engine::DrawList list;
  list.Build(*cam);
  EXPECT_EQ(list.culled, 0u);
  EXPECT_EQ(list.batches.size(), 2u);      // slope and ball
  EXPECT_EQ(list.transparent.size(), 2u);  // star and particles (the trail has one point yet)
}

TEST_F(RenderComponents, ParticlesAreDeterministicAndLiveTheirLifetime) {
  ParticleSystem* a = MakeBurst(25, 0.5f, 42);
  ParticleSystem* b = MakeBurst(25, 0.5f, 42);
  ParticleSystem* c = MakeBurst(25, 0.5f, 43);
  a->gravityModifier = b->gravityModifier = c->gravityModifier = 1;
  Step(10);
  ASSERT_EQ(a->particleCount(), 25);
  ASSERT_EQ(b->particleCount(), 25);
  bool differs = false;
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    differs = differs || a->particles()[i].position != c->particles()[i].position;
  }
  EXPECT_TRUE(differs);
  Step(30);  // past the 0.5 s lifetime, inside the 1 s duration
  EXPECT_EQ(a->particleCount(), 0);
  EXPECT_TRUE(a->isPlaying());
  Step(30);  // past the duration: a system that does not loop stops by itself
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(a->isStopped());
}

TEST_F(RenderComponents, EmissionRateCapAndControls) {
  auto* ps = GameObject::Create("Rain")->AddComponent<ParticleSystem>();
  ps->rateOverTime = 30;
  ps->startLifetime = 10;
  ps->Stop(true, engine::ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);  // it started playing on waking
  Step(5);
  EXPECT_EQ(ps->particleCount(), 0);  // not playing
  ps->Play();
  Step(60);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  ps->maxParticles = 40;
  Step(60);
  EXPECT_EQ(ps->particleCount(), 40);

  ps->Pause();
  const Vector3 before = ps->particles()[0].position;
  Step(5);
  EXPECT_EQ(ps->particles()[0].position, before);
  EXPECT_TRUE(ps->isPaused());
  ps->Play();  // resumes
  EXPECT_TRUE(ps->isEmitting());

  ps->Stop();  // stops emitting; what is alive lives on
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  const int alive = ps->particleCount();
  Step(5);
  EXPECT_EQ(ps->particleCount(), alive);
  ps->Stop(true, engine::ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  // Children follow unless told otherwise; switching an object off clears its particles.
  auto* child = GameObject::Create("Spark", ps->transform())->AddComponent<ParticleSystem>();
  child->rateOverTime = 600;
  child->Stop();
  ps->Play();
  EXPECT_TRUE(child->isPlaying());
  ps->Stop(false);
  EXPECT_TRUE(child->isEmitting());
  Step(3);
  EXPECT_GT(child->particleCount(), 0);
  child->gameObject()->SetActive(false);
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(RenderComponents, LoopingBurstsRepeatEachCycle) {
  ParticleSystem* ps = MakeBurst(10, 5.0f, 1);
  ps->looping = true;
  ps->duration = 0.5f;
  ps->bursts = {{0.1f, 10, 2, 0.1f}};  // at 0.1 s and 0.2 s of every cycle
  ps->Stop(true, engine::ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
  ps->Play();
  Step(6);  // 0.1 s
  EXPECT_EQ(ps->particleCount(), 10);
  Step(6);  // 0.2 s
  EXPECT_EQ(ps->particleCount(), 20);
  Step(24);  // 0.6 s: the second cycle's first burst
  EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(RenderComponents, TrailRecordsMovementAndForgetsOldPoints) {
  auto* go = GameObject::Create("Ball");
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  for (int i = 0; i < 10; ++i) {
    go->transform()->SetLocalPosition({0, 0, i * 0.06f});  // a bit over half the minimum distance a frame
    Step();
  }
  EXPECT_EQ(trail->positionCount(), 5);  // 0, 0.12, 0.24, 0.36, 0.48
  EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
  EXPECT_NEAR(trail->GetPosition(4).z, 0.48f, 1e-5f);
  EXPECT_NEAR(trail->GetAge(0), 7 / 60.0f, 1e-4f);  // laid when the object first moved far enough
  Step(40);  // standing still: points expire but none are added
  EXPECT_EQ(trail->positionCount(), 0);

  trail->emitting = false;
  go->transform()->SetLocalPosition({5, 0, 0});
  Step();
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = true;
  for (int i = 0; i < 4; ++i) {
    go->transform()->SetLocalPosition({5, i * 1.0f, 0});
    Step();
  }
  EXPECT_EQ(trail->positionCount(), 4);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderComponents, OwnMaterialIsACopyTheSharedOneStaysPut) {
  auto shared = engine::Material::Create(engine::Shader::Lit());
  shared->color = Color(0, 1, 0, 1);
  auto* a = GameObject::Create("A")->AddComponent<engine::MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<engine::MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  a->material()->SetColor("_Color", Color(1, 0, 0, 1));
  EXPECT_EQ(a->material(), a->sharedMaterial());  // the copy is kept
  EXPECT_EQ(a->drawMaterial().color, Color(1, 0, 0, 1));
  EXPECT_EQ(b->drawMaterial().color, Color(0, 1, 0, 1));
  EXPECT_EQ(shared->color, Color(0, 1, 0, 1));
  // With no material a renderer draws its default; asking for its own gives a copy of that.
  auto* c = GameObject::Create("C")->AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(c->sharedMaterial(), nullptr);
  EXPECT_EQ(c->material()->shader->kind(), engine::ShaderKind::LIT);
}

class DrawLists : public testing_support::EngineTest {
 protected:
  engine::Camera* camera = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
  }
  engine::MeshRenderer* AddMesh(Vector3 at, const std::shared_ptr<engine::Mesh>& mesh,
                                const std::shared_ptr<engine::Material>& material) {
    auto* go = GameObject::Create("M");
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(material);
    return r;
  }
};

TEST_F(DrawLists, OpaqueMeshesBatchByMaterialAndMeshAndHiddenOnesAreCulled) {
  auto red = engine::Material::Create(engine::Shader::Lit());
  auto blue = engine::Material::Create(engine::Shader::Unlit());
  auto sphere = engine::Mesh::Builtin("sphere"), box = engine::Mesh::Builtin("box");
  for (int i = 0; i < 40; ++i)
    AddMesh({(i % 5) - 2.0f, (i / 5 % 4) - 2.0f, 10.0f + i}, i % 2 ? sphere : box, i % 4 < 2 ? red : blue);
  AddMesh({0, 0, -10}, sphere, red);               // behind the camera
  AddMesh({0, 0, 5000}, sphere, red);              // past the far plane
  auto* hidden = AddMesh({0, 0, 10}, box, red);
  hidden->gameObject()->layer = 3;
  camera->cullingMask = ~(1 << 3);
  AddMesh({0, 0, 10}, box, red)->SetEnabled(false);

  engine::DrawList list;
  list.Build(*camera);
  EXPECT_EQ(list.opaque.size(), 40u);
  EXPECT_EQ(list.culled, 2u);
  ASSERT_EQ(list.batches.size(), 4u);  // two materials x two meshes
  for (const engine::DrawBatch& b : list.batches)
    for (uint32_t k = 1; k < b.count; ++k) {
      EXPECT_EQ(list.opaque[b.first + k].material, list.opaque[b.first].material);
      EXPECT_EQ(list.opaque[b.first + k].mesh, list.opaque[b.first].mesh);
    }
  EXPECT_EQ(list.drawCalls(), 4u);
}

TEST_F(DrawLists, TransparentThingsDrawBySortingOrderThenFarToNear) {
  auto glass = engine::Material::Create(engine::Shader::Unlit());
  glass->transparent = true;
  auto quad = engine::Mesh::Builtin("quad");
  auto* near = AddMesh({0, 0, 5}, quad, glass);
  auto* far = AddMesh({0, 0, 20}, quad, glass);
  auto* onTop = AddMesh({0, 0, 30}, quad, glass);
  onTop->sortingOrder = 1;
  auto* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
  line->positions = {{-1, 0, 40}, {1, 0, 40}, {1, 1, 40}};
  line->SetWidth(0.2f);

  engine::DrawList list;
  list.Build(*camera);
  ASSERT_EQ(list.transparent.size(), 4u);
  EXPECT_EQ(list.transparent[0].mesh, nullptr);  // the line, farthest
  EXPECT_EQ(list.transparent[0].count, 12u);     // two segments, two triangles each
  EXPECT_FLOAT_EQ(list.transparent[1].distance, 20);
  EXPECT_FLOAT_EQ(list.transparent[2].distance, 5);
  EXPECT_FLOAT_EQ(list.transparent[3].distance, 30);  // higher sorting order on top
  (void)near;
  (void)far;
}

}  // namespace
