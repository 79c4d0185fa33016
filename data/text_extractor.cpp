#include "data/text_extractor.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_directory.h"

namespace Quarno {

void TextExtractor::Start() {
  if (!text) return;
  std::string error;
  if (!engine::DataDirectory::Ensure(&error)) {
    engine::Log::Error("text extractor: " + error);
    return;
  }
  const auto result = engine::AtomicFile::Write(engine::DataDirectory::File(kFileName), text->text);
  if (!result.ok) engine::Log::Error("text extractor: " + result.error);
}

}  // namespace Quarno

ENGINE_REGISTER_COMPONENT(Quarno::TextExtractor);
