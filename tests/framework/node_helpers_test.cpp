// The node helper families: which component each helper reads or writes, in which order, and the defaults.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/material_color.h"
#include "framework/node_color.h"
#include "framework/node_misc.h"
#include "framework/node_physics.h"
#include "framework/node_position.h"
#include "framework/node_progress.h"
#include "framework/node_rotation.h"
#include "framework/node_scale.h"
#include "framework/node_size.h"
#include "framework/node_trail.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace engine;
using namespace Quarno;

class NodeHelpersTest : public testing_support::EngineTest {
 protected:
  // A node on a new object carrying the given components (added before the node wakes).
  template <class... Parts>
  Node* Make(bool ui = false, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("n", parent, ui);
    go->SetActive(false);
    (go->AddComponent<Parts>(), ...);
    Node* n = go->AddComponent<Node>();
    n->states.create = true;
    go->SetActive(true);
    return n;
  }
};

TEST_F(NodeHelpersTest, PositionIsAnchoredForUiNodesAndLocalOtherwise) {
  Node* world = Make<>();
  world->transform()->SetLocalPosition({1, 2, 3});
  Node_Position::SetPositionX(world, 5);
  EXPECT_EQ(world->transform()->localPosition(), Vector3(5, 2, 3));
  Node_Position::SetPosition(world, 7, 8);
  EXPECT_EQ(world->transform()->localPosition(), Vector3(7, 8, 3));

  Node* ui = Make<>(true);
  ui->components.rectTransform->SetAnchoredPosition({10, 20});
  ui->transform()->SetLocalPosition({0, 0, 4});
  Node_Position::SetPositionX(ui, 5);
  EXPECT_EQ(ui->components.rectTransform->anchoredPosition(), Vector2(5, 20));
  EXPECT_EQ(Node_Position::GetPosition(ui), Vector3(5, 20, 0));
  EXPECT_EQ(Node_Position::GetPositionZ(ui), 4.0f);
  Node_Position::SetPositionZ(ui, 9);
  EXPECT_EQ(ui->components.rectTransform->anchoredPosition3D, Vector3(5, 20, 0));
}

TEST_F(NodeHelpersTest, RotationAndScaleKeepTheOtherAxes) {
  Node* n = Make<>();
  Node_Rotation::SetRotation(n, 10, 20, 30);
  Node_Rotation::SetRotationZ(n, 45);
  EXPECT_NEAR(Node_Rotation::GetRotationX(n), 10, 1e-3f);
  EXPECT_NEAR(Node_Rotation::GetRotationY(n), 20, 1e-3f);
  EXPECT_NEAR(Node_Rotation::GetRotationZ(n), 45, 1e-3f);
  Node_Scale::SetScale(n, 2);
  Node_Scale::SetScaleY(n, 3);
  EXPECT_EQ(n->transform()->localScale(), Vector3(2, 3, 2));
  EXPECT_EQ(Node_Scale::GetScale(n), 2.0f);
}

TEST_F(NodeHelpersTest, FadeAndColourFollowTheirOrderOfParts) {
  Node* both = Make<CanvasGroup, Image>(true);
  both->components.imageRenderer->color = {1, 1, 1, 0.3f};
  EXPECT_FLOAT_EQ(Node_Color::GetFade(both), 0.3f);  // reads the image
  Node_Color::SetFade(both, 0.5);                    // writes the group
  EXPECT_FLOAT_EQ(both->components.canvasRenderer->alpha, 0.5f);
  EXPECT_FLOAT_EQ(both->components.imageRenderer->color.a, 0.3f);

  Node* sprite = Make<SpriteRenderer>();
  sprite->components.spriteRenderer->color = {1, 0, 0, 1};
  Node_Color::SetFade(sprite, 0.5);
  EXPECT_EQ(sprite->components.spriteRenderer->color, Color(1, 0, 0, 0.5f));

  Node* nothing = Make<>();
  EXPECT_EQ(Node_Color::GetFade(nothing), 0.0f);
  EXPECT_EQ(Node_Color::GetColor(nothing), Color::Black());
  Node_Color::SetFade(nothing, 0.5);  // nothing to change

  Node* labelled = Make<Image, engine::Text>(true);
  Node_Color::SetColor(labelled, 0.2, 0.4, 0.6);
  EXPECT_EQ(labelled->components.imageRenderer->color, Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(labelled->components.text->color, Color(0.2f, 0.4f, 0.6f, 1));

  Node* mesh = Make<MeshFilter, MeshRenderer>();
  Node_Color::SetColor(mesh, Color(0, 1, 0, 1));
  Node_Color::SetFade(mesh, 0.25);
  EXPECT_EQ(Node_Color::GetColor(mesh), Color(0, 1, 0, 0.25f));

  auto material = Material::Create();
  Material_Color::SetColor(material.get(), Color(0.1f, 0.2f, 0.3f, 0.2f));
  EXPECT_EQ(material->GetColor("_Color"), Color(0.1f, 0.2f, 0.3f, 1));
}

TEST_F(NodeHelpersTest, SizesOfRectanglesSpritesAndMeshes) {
  Node* ui = Make<>(true);
  ui->components.rectTransform->sizeDelta = {10, 40};
  ui->transform()->SetLocalScale({2, 3, 1});
  EXPECT_EQ(Node_Size::GetWidthScaled(ui), 20.0f);   // times the x scale
  EXPECT_EQ(Node_Size::GetHeightScaled(ui), 80.0f);  // for both
  Node_Size::SetWidth(ui, 25);
  EXPECT_EQ(ui->components.rectTransform->sizeDelta, Vector2(25, 40));

  Node* sprite = Make<SpriteRenderer>();
  sprite->components.spriteRenderer->SetSprite(Sprite::Create(Texture::Solid(200, 100, Color::White())));
  EXPECT_EQ(Node_Size::GetWidth(sprite), 2.0f);  // 200 pixels at 100 per unit
  EXPECT_EQ(Node_Size::GetHeight(sprite), 1.0f);

  Node* mesh = Make<MeshFilter, MeshRenderer>();
  mesh->GetComponent<MeshFilter>()->SetMesh(Mesh::Builtin("box"));
  mesh->transform()->SetLocalScale({2, 1, 3});
  EXPECT_EQ(Node_Size::GetSize(mesh), Vector3(2, 1, 3));
  EXPECT_EQ(Node_Size::GetWidth(Make<>()), 0.0f);
}

TEST_F(NodeHelpersTest, ProgressSpritesParentsAndTrails) {
  Node* bar = Make<Image>(true);
  Node_Progress::SetProgress(bar, 0.4);
  EXPECT_FLOAT_EQ(Node_Progress::GetProgress(bar), 0.4f);
  EXPECT_EQ(Node_Progress::GetProgress(Make<>()), 0.0f);

  Node_Misc::SetSprite(bar, Sprite::Create(Texture::Solid(64, 32, Color::White())));
  EXPECT_EQ(bar->components.rectTransform->sizeDelta, Vector2(64, 32));  // sized to the sprite
  Node_Misc::SetSprite(bar, "no/such/sprite");
  EXPECT_EQ(bar->components.imageRenderer->sprite.get(), nullptr);  // an empty sprite, set as such

  Node* parent = Make<>();
  parent->transform()->SetLocalPosition({10, 0, 0});
  Node* child = Make<>();
  child->transform()->SetLocalPosition({1, 0, 0});
  Node_Misc::SetParent(child, parent);  // keeps the local values
  EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(Node_Misc::GetParent(child), parent);
  Node_Misc::SetParent(child, nullptr, true);  // keeps the world place
  EXPECT_EQ(child->transform()->localPosition(), Vector3(11, 0, 0));
  EXPECT_EQ(Node_Misc::GetParent(child), nullptr);
  Node_Misc::SetLayer(child, 5);
  EXPECT_EQ(child->gameObject()->layer, 5);

  Node* trail = Make<TrailRenderer>();
  Node_Trail::DisableTrail(trail);
  EXPECT_FALSE(trail->components.trailRenderer->enabled());
  Node_Trail::EnableTrail(trail);
  EXPECT_TRUE(trail->components.trailRenderer->enabled());
  EXPECT_EQ(trail->components.trailRenderer->positionCount(), 0);
}

TEST_F(NodeHelpersTest, PhysicsHelpersReachTheBodyAndDefaultWithoutOne) {
  Node* n = Make<Rigidbody>();
  Node_Physics::SetVelocity(n, 1, 2);
  EXPECT_EQ(Node_Physics::GetVelocity(n), Vector3(1, 2, 0));
  Node_Physics::SetVelocityZ(n, 3);
  EXPECT_EQ(Node_Physics::GetVelocity(n), Vector3(1, 2, 3));
  Node_Physics::SetAngularVelocityY(n, 4);
  EXPECT_EQ(Node_Physics::GetAngularVelocity(n), Vector3(0, 4, 0));
  Node_Physics::ResetVelocity(n);
  EXPECT_EQ(Node_Physics::GetVelocity(n), Vector3(0));
  EXPECT_TRUE(Node_Physics::GetSimulate(n));
  Node_Physics::DisableSimulations(n);
  EXPECT_TRUE(n->components.rigidBody->isKinematic());
  Node_Physics::SetGravity(n, false);
  EXPECT_FALSE(Node_Physics::GetGravity(n));

  Node* none = Make<>();
  Node_Physics::SetVelocity(none, 1, 2, 3);
  EXPECT_EQ(Node_Physics::GetVelocity(none), Vector3(0));
  EXPECT_FALSE(Node_Physics::GetSimulate(none));
  Node_Physics::SetForce(none, 1, 0, 0);  // expects a body; without one, nothing
}

}  // namespace
