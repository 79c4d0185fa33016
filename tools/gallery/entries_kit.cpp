// The UI kit's pictures: a reward popup over a screen built from the kit, and a sheet of every kit sprite.
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tools/gallery/gallery.h"

namespace {

using namespace engine;

// The kit's sprites in rows: sliced pieces twice as wide as a cell, icons and effects in one cell each, with
// their names under them.
void FillSheet() {
  GameObject* sheet = gallery::Find("Canvas/Sheet");
  if (!sheet) return;
  for (const char* hidden : {"Canvas/Popup", "Canvas/Dim", "Canvas/Tools", "Canvas/Scripts", "Canvas/Gold", "Canvas/Diamonds"})
    if (GameObject* go = gallery::Find(hidden)) go->SetActive(false);
  sheet->SetActive(true);
  auto kit = Resources::LoadJson("ui/kit");
  if (!kit || !kit->is_object()) return gallery::Fail("ui/kit.json is missing: build the ui_kit target");

  // Eight cells across the sheet's width (1020 at the reference resolution).
  constexpr float kCell = 127.5f, kRow = 118, kName = 20;
  const float width = 1020;
  float x = 0, y = 0;
  for (const auto& [group, names] : kit->items()) {
    for (const auto& item : names) {
      const std::string name = item.get<std::string>();
      std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(name);
      if (!sprite) {
        gallery::Fail("sprite " + name + " does not load");
        continue;
      }
      const bool sliced = sprite->border != Vector4(0);
      const float cellWidth = sliced ? 2 * kCell : kCell;
      if (x + cellWidth > width) {
        x = 0;
        y += kRow;
      }
      GameObject* cell = GameObject::Create(name, sheet->transform(), true);
      RectTransform* rt = cell->rectTransform();
      rt->anchorMin = rt->anchorMax = {0, 1};
      rt->pivot = {0, 1};
      rt->SetAnchoredPosition({x, -y});
      rt->sizeDelta = {cellWidth - 10, kRow - kName - 6};
      auto* image = cell->AddComponent<Image>();
      image->SetSprite(sprite);
      image->type = sliced ? Image::Type::SLICED : Image::Type::SIMPLE;
      image->preserveAspect = !sliced;

      GameObject* label = GameObject::Create("Name", cell->transform(), true);
      RectTransform* lt = label->rectTransform();
      lt->anchorMin = {0, 0};
      lt->anchorMax = {1, 0};
      lt->pivot = {0.5f, 1};
      lt->SetAnchoredPosition({0, -2});
      lt->sizeDelta = {0, kName};
      auto* text = label->AddComponent<Text>();
      text->text = name.substr(3);
      text->fontSize = 16;
      text->resizeTextForBestFit = true;
      text->resizeTextMinSize = 9;
      text->resizeTextMaxSize = 16;
      text->alignment = TextAnchor::UPPER_CENTER;
      text->verticalOverflow = Text::VerticalWrapMode::OVERFLOW;
      text->color = Color(0.137f, 0.204f, 0.302f, 1);
      x += cellWidth;
    }
    x = 0;
    y += kRow;
  }
}

GALLERY_ENTRY("kit_popup", "KitShowcase", [](gallery::Script& s) {
  // A press on the video button shows its pressed tint and that taps reach the kit's buttons.
  s.Tap("Canvas/Popup/Video").Wait(0.2f);
});

GALLERY_ENTRY("kit_sprites", "KitShowcase", [](gallery::Script& s) { s.Do(FillSheet).WaitFrames(2); });

}  // namespace
