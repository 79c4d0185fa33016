/*
 * Dresses one ball of the skin carousel from its BallItem. SetItem stores the item and
 * OnUpdateData does the rest: mesh, own material, texture, endless spin and optional decoration.
 * The selection and scale methods work on their own nodes and never read the item.
 */
#include "ui/widgets/display_skin.h"

#include "data/ball_item.h"
#include "data/game_config.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_mesh.h"
#include "framework/node_scale.h"
#include "framework/tweener_families.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplaySkin);

namespace Quarno::Application::Widgets {

void DisplaySkin::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  b.Field("nodeBall", nodeBall);
  b.Field("nodeSel", nodeSel);
  b.Field("nodeElement", nodeElement);
  b.Field("ballRenderer", ballRenderer);
  b.Field("decRenderer", decRenderer);
  b.Field("openMaterial", openMaterial);
  b.Field("unopenMaterial", unopenMaterial);
}

void DisplaySkin::SetItem(BallItem* b) {
  item = b;
  OnUpdateData();
}

namespace {
// A material of the ball's own, so each ball keeps its texture.
void Dress(engine::UIMesh* mesh, const engine::AssetRef<engine::Material>& base, std::shared_ptr<engine::Texture> tex) {
  if (!mesh) return;
  // Copying keeps the shared base material untouched when the texture is set below; with no base a
  // new material is created.
  std::shared_ptr<engine::Material> m = base ? engine::Material::Copy(*base.shared())
                                             : engine::Material::Create();
  // When no texture was loaded, the copy keeps the one it had from the base.
  if (tex) m->mainTexture = std::move(tex);
  mesh->material.Set(m, base ? base.GetPath() : std::string());
}
}  // namespace

void DisplaySkin::OnUpdateData() {
  Node* ball = nodeBall.Get();
  if (!item || !ball) return;
  ball->Create(true);
  GameConfig* config = GameConfig::GetInstance();
  // State 0 is the undiscovered ball; the ball and its decoration both use the material chosen
  // here.
  const auto& material = item->state == 0 ? unopenMaterial : openMaterial;
  if (engine::UIMesh* mesh = ballRenderer.Get()) {
    // When the config has no mesh for the model, the renderer keeps its present mesh but still
    // gets the new material.
    if (auto m = config->GetBallMesh(item->ballModel)) mesh->mesh.Set(m, item->ballModel);
    Dress(mesh, material, engine::Resources::Load<engine::Texture>("Balls/" + item->pic));
  }
  // The earlier spin is stopped first, or each refresh would start another one on the same node.
  ball->StopTweens(false);
  // Each 3-second loop turns the ball another 100 degrees backwards about y. The loop is
  // incremental, so it runs on to -100, -200, -300 and does not jump back to the start.
  ball->Sequence({Tweener_Rotate::RotateBy(ball, 3, 0, -100, 0),
                  Tweener_Misc::Loops(ball, engine::LoopType::Incremental)});
  auto dec = config->GetMesh(item->model);
  engine::UIMesh* decoration = decRenderer.Get();
  if (!decoration) return;
  if (!dec) {
    decoration->gameObject()->SetActive(false);
    return;
  }
  // Needed when an earlier item had no decoration and left this object inactive.
  decoration->gameObject()->SetActive(true);
  decoration->mesh.Set(dec, item->model);
  Dress(decoration, material, engine::Resources::Load<engine::Texture>("Desc/" + item->descPic));
}

void DisplaySkin::OnSel() {
  if (Node* n = nodeSel.Get()) n->Create(true);
}

void DisplaySkin::OnUnSel() {
  if (Node* n = nodeSel.Get()) n->Destroy(true);
}

void DisplaySkin::SetBallScale(int s) {
  if (Node* n = nodeElement.Get()) {
    // A scale tween still running from BallScaleTo would overwrite the value set here.
    n->StopTweens(false);
    Node_Scale::SetScale(n, s);
  }
}

void DisplaySkin::BallScaleTo(int s) {
  if (Node* n = nodeElement.Get()) {
    n->StopTweens(false);
    n->Sequence({Tweener_Scale::Scale(n, 0.1, s)});
  }
}

}  // namespace Quarno::Application::Widgets
