// The developer text extractor writes its resource, unchanged, into the data directory.
#include <gtest/gtest.h>

#include "data/text_extractor.h"
#include "engine/core/game_object.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_directory.h"
#include "tests/support/engine_fixture.h"

namespace {
class TextExtractorTest : public testing_support::EngineTest {};

TEST_F(TextExtractorTest, WritesTheResourceIntoTheDataDirectoryReplacingAnEarlierFile) {
  const std::string path = engine::DataDirectory::File(Quarno::TextExtractor::kFileName);
  ASSERT_TRUE(engine::AtomicFile::Write(path, "old").ok);
  auto* extractor = engine::GameObject::Create("x")->AddComponent<Quarno::TextExtractor>();
  extractor->text.SetPath("Localization/German");
  ASSERT_TRUE(extractor->text);
  Step();
  std::string error;
  EXPECT_EQ(engine::AtomicFile::ReadAll(path, &error), extractor->text->text);
}
}  // namespace
