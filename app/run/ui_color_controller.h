// UICorlorController: applies the run colour theme (Counter theme index 0..4) to the menu and font
// materials, the title picture and the shared materials of the track pieces.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/component.h"

namespace engine {
class Material;
class Image;
class Sprite;
}  // namespace engine

namespace Quarno::Application::Misc {

class UICorlorController : public engine::Behaviour {
 public:
  engine::AssetRef<engine::Material> menuMaterial, fontMaterial;
  std::vector<engine::Color> colors;  // one per theme
  engine::Ref<engine::Image> imgTitle;
  std::vector<engine::AssetRef<engine::Sprite>> spTitles;  // one per theme
  engine::AssetRef<engine::Material> matPlate, matDecoration, matFinish, matShapeTunnel, matDiskCircle,
      matDiskDiamond, matDiskTran;

  // Applies the theme t = Counter theme index.
  void UpdateUIColor();
  void UpdateUIColor(int t);

  // The picture resource of a track material for theme t ("Plates/2002" ... "Plates/t2006").
  static std::string PlatePicture(int t) { return "Plates/" + std::to_string(t + 2002); }
  static std::string DecorationPicture(int t) { return "Plates/" + std::to_string(t + 4001); }
  static std::string ShapeTunnelPicture(int t) { return "Plates/" + std::to_string(t + 8002); }
  static std::string DiskPicture(char kind, int t) { return std::string("Plates/") + kind + std::to_string(t + 2002); }

  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Misc
