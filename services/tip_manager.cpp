#include "services/tip_manager.h"

#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Quarno::Services {

TipManager TipManager::singleton;

void TipManager::Setup(engine::Transform* parent) {
  tipParent = parent;
  layer = nullptr;
}

void TipManager::Show(const std::string& text, float) {
  if (TipLayer* l = layer.Get()) {
    l->Show(text);
    return;
  }
  engine::Addressables::InstantiateAsync(
      TipLayer::Path,
      [this, text](engine::GameObject* object) {
        if (layer) {  // a load started before this one already finished
          engine::Destroy(object);
          layer->Show(text);
          return;
        }
        layer = object->GetComponent<TipLayer>();
        if (!layer) {
          engine::Log::Warning(std::string("tips: ") + TipLayer::Path + " has no TipLayer");
          engine::Destroy(object);
          return;
        }
        layer->Show(text);
      },
      [](const std::string& error) { engine::Log::Warning("tips: " + error); }, tipParent.Get());
}

}  // namespace Quarno::Services
