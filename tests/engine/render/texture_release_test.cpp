// Pictures loaded from files let their CPU copy go and decode it again when read or changed; pictures made or
// changed in memory keep theirs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color;
using engine::Resources;
using engine::Sprite;
using engine::Texture;

class TextureRelease : public testing_support::EngineTest {
 protected:
  // A 4 x 3 PNG with a red bottom-left and a half-transparent blue top-right pixel.
  std::string WriteFixture(const char* name) {
    auto t = Texture::Create(4, 3);
    t->SetPixel(0, 0, Color(1, 0, 0, 1));
    t->SetPixel(3, 2, Color(0, 0, 1, 0.5f));
    expected = t->pixels();
    const std::string file = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_EQ(t->SavePng(file), "");
    files.push_back(file);
    return file;
  }
  void TearDown() override {
    for (const std::string& f : files) std::remove(f.c_str());
    EngineTest::TearDown();
  }
  std::vector<uint8_t> expected;
  std::vector<std::string> files;
};

TEST_F(TextureRelease, AFilePictureDecodesAgainAfterReleaseAndOnlyUnchangedOnesLetGo) {
  auto t = Texture::LoadPng(WriteFixture("slopemerge_release.png"));
  ASSERT_NE(t, nullptr);
  const uint64_t version = t->version();
  const size_t before = Texture::ResidentPixelBytes();
  ASSERT_TRUE(t->ReleasePixels());
  EXPECT_FALSE(t->pixelsResident());
  EXPECT_EQ(Texture::ResidentPixelBytes(), before - 4 * 3 * 4);
  EXPECT_EQ(t->width(), 4);
  EXPECT_EQ(t->version(), version) << "the GPU image stays valid";
  EXPECT_EQ(t->GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(t->pixels(), expected);
  EXPECT_EQ(Texture::ResidentPixelBytes(), before);

  // A change is kept: the changed picture no longer matches its file, and the write saw the decoded pixels.
  ASSERT_TRUE(t->ReleasePixels());
  t->SetPixel(1, 1, Color(0, 1, 0, 1));
  EXPECT_FALSE(t->ReleasePixels());
  EXPECT_EQ(t->GetPixel(1, 1), Color(0, 1, 0, 1));
  EXPECT_EQ(t->GetPixel(0, 0), Color(1, 0, 0, 1));

  // Pictures made in memory have nothing to come back from.
  EXPECT_FALSE(Texture::Create(2, 2)->ReleasePixels());
  EXPECT_FALSE(Texture::White()->ReleasePixels());
  auto resized = Texture::LoadPng(files.front());
  resized->Resize(8, 8);
  EXPECT_FALSE(resized->ReleasePixels());
}

TEST_F(TextureRelease, AFileGoneAfterReleaseGivesATransparentPictureAndAnError) {
  const std::string file = WriteFixture("slopemerge_release_gone.png");
  auto t = Texture::LoadPng(file);
  ASSERT_TRUE(t && t->ReleasePixels());
  std::remove(file.c_str());
  testing_support::LogCapture log;
  EXPECT_EQ(t->GetPixel(0, 0), Color::Clear());
  EXPECT_EQ(t->pixels().size(), 4u * 3 * 4);
  EXPECT_TRUE(log.Contains(file));
}

TEST_F(TextureRelease, HeadlessLoadsKeepOnlyTheSizeAndStillReadRight) {
  // SVG: rasterised again at its loaded size (64 x 32 at scale 2; top half blue, rows bottom-up).
  auto disk = Resources::Load<Sprite>("render/sprites/disk");
  ASSERT_TRUE(disk && disk->texture);
  EXPECT_FALSE(disk->texture->pixelsResident());
  EXPECT_EQ(disk->texture->width(), 128);
  EXPECT_EQ(disk->texture->GetPixel(10, 60), Color(0, 0, 1, 1));
  EXPECT_EQ(disk->texture->GetPixel(10, 3), Color(1, 0, 0, 1));

  // A sheet's rectangle copied for a mesh reads the sheet, which lets go again.
  auto blue = Resources::Load<Texture>("render/atlas/blue");
  auto sheet = Resources::Load<Texture>("render/atlas/sheet");
  ASSERT_TRUE(blue && sheet);
  EXPECT_FALSE(sheet->pixelsResident());
  EXPECT_GT(blue->GetPixel(4, 4).b, 0.9f);
  EXPECT_EQ(blue->pixels().size(), 32u * 32 * 4);
}

}  // namespace
