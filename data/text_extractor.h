// TextExtractor: a developer component that writes a text resource, unchanged, to a file in the data
// directory when it starts, replacing any earlier file. The game's own objects do not use it.
#pragma once

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/component.h"

namespace Quarno {

class TextExtractor : public engine::Behaviour {
 public:
  // The file written, inside the data directory.
  static constexpr const char* kFileName = "extracted-text.txt";

  engine::AssetRef<engine::TextAsset> text;

  void Start() override;
  void Bind(engine::FieldBinder& b) override { b.Field("text", text); }
};

}  // namespace Quarno
