// TextAsset: a text resource (path + .txt, .tsv, .json) as an asset that fields can reference.
#pragma once

#include <string>

namespace engine {

struct TextAsset {
  std::string text;
};

}  // namespace engine
