#include "app/run/ui_color_controller.h"

#include "app/run/run_links.h"
#include "data/counter.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace Quarno::Application::Misc {

namespace {

// A missing picture leaves the material without a main picture.
void SetPicture(engine::AssetRef<engine::Material>& material, const std::string& path) {
  if (engine::Material* m = material.get()) m->mainTexture = engine::Resources::Load<engine::Texture>(path);
}

}  // namespace

void UICorlorController::UpdateUIColor() {
  const Counter* counter = Run::Progress();
  UpdateUIColor(counter ? counter->values.themeIndex : 0);
}

void UICorlorController::UpdateUIColor(int t) {
  if (t >= 0 && t < static_cast<int>(colors.size())) {
    if (engine::Material* m = menuMaterial.get()) m->color = colors[t];
    if (engine::Material* m = fontMaterial.get()) m->color = colors[t];
  }
  if (engine::Image* title = imgTitle.Get())
    if (t >= 0 && t < static_cast<int>(spTitles.size())) title->SetSprite(spTitles[t].shared());
  SetPicture(matPlate, PlatePicture(t));
  SetPicture(matFinish, PlatePicture(t));
  SetPicture(matDecoration, DecorationPicture(t));
  SetPicture(matShapeTunnel, ShapeTunnelPicture(t));
  SetPicture(matDiskCircle, DiskPicture('c', t));
  SetPicture(matDiskDiamond, DiskPicture('d', t));
  SetPicture(matDiskTran, DiskPicture('t', t));
}

void UICorlorController::Bind(engine::FieldBinder& b) {
  b.Field("menuMaterial", menuMaterial);
  b.Field("fontMaterial", fontMaterial);
  b.Field("colors", colors);
  b.Field("imgTitle", imgTitle);
  b.Field("spTitles", spTitles);
  b.Field("matPlate", matPlate);
  b.Field("matDecoration", matDecoration);
  b.Field("matFinish", matFinish);
  b.Field("matShapeTunnel", matShapeTunnel);
  b.Field("matDiskCircle", matDiskCircle);
  b.Field("matDiskDiamond", matDiskDiamond);
  b.Field("matDiskTran", matDiskTran);
}

ENGINE_REGISTER_COMPONENT(Quarno::Application::Misc::UICorlorController);

}  // namespace Quarno::Application::Misc
