// Render resources: textures from files and memory, sprites with their settings, meshes and materials from
// files, procedural shapes, and refusal of broken files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/ui_batch.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color;
using engine::Mesh;
using engine::Texture;
using engine::Vector3;

class RenderResources : public testing_support::EngineTest {};

TEST_F(RenderResources, PngRoundTripKeepsPixelsAndRowOrder) {
  auto t = Texture::Create(3, 2);
  t->SetPixel(0, 0, Color(1, 0, 0, 1));     // bottom-left
  t->SetPixel(2, 1, Color(0, 0, 1, 0.5f));  // top-right
  const std::string file = (std::filesystem::temp_directory_path() / "slopemerge_roundtrip.png").string();
  ASSERT_EQ(t->SavePng(file), "");
  auto back = Texture::LoadPng(file);
  std::remove(file.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->pixels(), t->pixels());
}

TEST_F(RenderResources, BrokenImagesGiveErrorsNotCrashes) {
  const std::string file = (std::filesystem::temp_directory_path() / "slopemerge_broken.png").string();
  {
    std::ofstream out(file, std::ios::binary);
    out << "\x89PNG\r\n\x1a\n" << "garbage";
  }
  std::string error;
  EXPECT_EQ(Texture::LoadPng(file, &error), nullptr);
  EXPECT_NE(error.find(file), std::string::npos);
  std::remove(file.c_str());
  EXPECT_EQ(Texture::LoadPng("/nonexistent/x.png", &error), nullptr);

  testing_support::LogCapture log;
  EXPECT_EQ(engine::Resources::Load<engine::Sprite>("render/sprites/broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken.svg"));
}

TEST_F(RenderResources, SvgSpriteRasterisesAtItsScaleWithSettings) {
  auto sprite = engine::Resources::Load<engine::Sprite>("render/sprites/disk");
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->texture, nullptr);
  EXPECT_EQ(sprite->texture->width(), 128);  // 64 x 32 document at scale 2
  EXPECT_EQ(sprite->texture->height(), 64);
  EXPECT_EQ(sprite->border, engine::Vector4(4, 4, 4, 4));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 32.0f);
  EXPECT_EQ(sprite->bounds(), engine::Vector2(4, 2));
  // The SVG's top half is blue, its bottom half red; rows are stored bottom-up.
  EXPECT_EQ(sprite->texture->GetPixel(10, 60), Color(0, 0, 1, 1));
  EXPECT_EQ(sprite->texture->GetPixel(10, 3), Color(1, 0, 0, 1));
  // The texture resource is the sprite's texture, not a second copy.
  EXPECT_EQ(engine::Resources::Load<Texture>("render/sprites/disk"), sprite->texture);
}

TEST_F(RenderResources, SubRectangleUpdatesTrackTheDirtyArea) {
  auto t = Texture::Create(16, 16);
  int x, y, w, h;
  ASSERT_TRUE(t->TakeDirtyRect(x, y, w, h));
  EXPECT_FALSE(t->TakeDirtyRect(x, y, w, h));
  const uint8_t glyph[2 * 3 * 4] = {255, 255, 255, 255};
  const uint64_t before = t->version();
  t->SetPixels(14, 2, 3, 2, glyph);  // clipped at the right edge
  t->SetPixels(4, 5, 1, 1, glyph);
  EXPECT_GT(t->version(), before);
  ASSERT_TRUE(t->TakeDirtyRect(x, y, w, h));
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({4, 2, 12, 4}));
  EXPECT_EQ(t->GetPixel(14, 2), Color(1, 1, 1, 1));
  EXPECT_EQ(t->GetPixel(15, 3).a, 0.0f);
}

TEST_F(RenderResources, ProceduralShapesFaceOutwardWithTheirSizes) {
  struct Case {
    const char* name;
    Vector3 size;
  } cases[] = {{"sphere", {1, 1, 1}}, {"box", {1, 1, 1}}, {"cylinder", {1, 2, 1}},
               {"capsule", {1, 2, 1}}, {"quad", {1, 1, 0}}, {"plane", {10, 0, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = engine::Resources::Load<Mesh>(std::string("builtin/") + c.name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Validate(), "");
    const Vector3 size = m->bounds().size();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 1e-3f);
    // Every triangle's face normal agrees with its vertex normals (one winding everywhere).
    for (size_t i = 0; i < m->indices.size(); i += 3) {
      const uint32_t a = m->indices[i], b = m->indices[i + 1], d = m->indices[i + 2];
      const Vector3 face = glm::cross(m->vertices[b] - m->vertices[a], m->vertices[d] - m->vertices[a]);
      ASSERT_GT(glm::dot(face, m->normals[a] + m->normals[b] + m->normals[d]), 0.0f) << "triangle " << i / 3;
    }
  }
  EXPECT_EQ(Mesh::Builtin("sphere"), Mesh::Builtin("sphere"));
  EXPECT_EQ(Mesh::Builtin("torus"), nullptr);
}

TEST_F(RenderResources, MeshFiles) {
  auto obj = engine::Resources::Load<Mesh>("render/meshes/tri");
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->indices.size(), 6u);
  EXPECT_EQ(obj->normals.size(), obj->vertices.size());
  EXPECT_NEAR(glm::abs(obj->normals[0].z), 1.0f, 1e-5f);  // computed from the faces

  std::string error;
  auto json = Mesh::FromJson(R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "colors": [1,0,0,1, 0,1,0,1, 0,0,1,1]})", &error);
  ASSERT_NE(json, nullptr) << error;
  EXPECT_EQ(json->indices, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(json->colors[1], Color(0, 1, 0, 1));

  const std::pair<const char*, const char*> bad[] = {
      {R"({"vertices": [0,0,0, 1,0]})", "vertices"},
      {R"({"vertices": [0,0,0], "indices": [0, 1, 2]})", "index"},
      {R"({"vertices": [0,0,0], "scale": 2})", "scale"},
      {"[1, 2", "JSON"},
  };
  for (const auto& [text, why] : bad) {
    EXPECT_EQ(Mesh::FromJson(text, &error), nullptr) << text;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
  EXPECT_EQ(Mesh::FromObj("v 0 0 0\nf 1 2 3\n", &error), nullptr);
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;

  testing_support::LogCapture log;
  EXPECT_EQ(engine::Resources::Load<Mesh>("render/meshes/bad"), nullptr);
  EXPECT_TRUE(log.Contains("bad.json"));
}

TEST_F(RenderResources, MaterialFileAndNamedProperties) {
  auto m = engine::Resources::Load<engine::Material>("render/materials/red_lit");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader->kind(), engine::ShaderKind::LIT);
  EXPECT_EQ(m->GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_EQ(m->GetColor("_Tint"), Color(0, 1, 0, 1));
  EXPECT_EQ(m->mainTextureScale, engine::Vector2(2, 3));
  EXPECT_FALSE(m->fog);

  auto copy = engine::Material::Copy(*m);
  copy->SetColor("_Color", Color(0, 0, 1, 1));
  copy->SetFloat("_Amount", 0.25f);
  EXPECT_EQ(m->color, Color(1, 0, 0, 1));  // the shared material is untouched
  EXPECT_EQ(copy->color, Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(copy->GetFloat("_Amount"), 0.25f);
  EXPECT_NE(copy->sortId(), m->sortId());

  testing_support::LogCapture log;
  EXPECT_EQ(engine::Resources::Load<engine::Material>("render/materials/bad"), nullptr);
  EXPECT_TRUE(log.Contains("unknown field colour"));
}

TEST_F(RenderResources, CustomShaderPassesShareTheTextBeforeTheFirstPass) {
  auto shader = engine::Shader::FromSource("brush", "uniform vec4 _UV;\n#blend add\n#pass\nvoid a() {}\n#pass\n#blend alpha\nvoid b() {}\n");
  ASSERT_EQ(shader->passCount(), 2);
  EXPECT_NE(shader->passSource(0).find("uniform vec4 _UV;"), std::string::npos);
  EXPECT_NE(shader->passSource(0).find("void a()"), std::string::npos);
  EXPECT_EQ(shader->passSource(0).find("void b()"), std::string::npos);
  EXPECT_NE(shader->passSource(1).find("uniform vec4 _UV;"), std::string::npos);
  EXPECT_EQ(shader->passSource(1).find("#blend"), std::string::npos);
  EXPECT_EQ(shader->passBlend(0), engine::Shader::PassBlend::ADD);  // from the shared text
  EXPECT_EQ(shader->passBlend(1), engine::Shader::PassBlend::ALPHA);
  EXPECT_EQ(engine::Shader::FromSource("one", "void main() {}")->passCount(), 1);
}

TEST_F(RenderResources, HeadlessRenderTexturesKeepACpuImage) {
  auto rt = engine::RenderTexture::Create(8, 4, 0);
  rt->Clear(Color(0, 1, 0, 1));
  std::vector<uint8_t> px;
  ASSERT_EQ(rt->ReadPixels({6, 2, 10, 10}, px), 4u);  // clipped to 2 x 2
  EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 4), (std::vector<uint8_t>{0, 255, 0, 255}));
  // A plain blit scales the source's pixels in; shaders do not run without a GPU.
  auto source = Texture::Solid(2, 2, Color(1, 0, 0, 1));
  source->SetPixel(0, 0, Color(0, 0, 1, 1));
  engine::Graphics::Blit(source.get(), *rt);
  auto picture = Texture::Create(8, 4);
  rt->ReadPixels({0, 0, 8, 4}, *picture);
  EXPECT_EQ(picture->GetPixel(0, 0), Color(0, 0, 1, 1));
  EXPECT_EQ(picture->GetPixel(7, 3), Color(1, 0, 0, 1));
  // A one-channel mask reads as red only.
  auto mask = engine::RenderTexture::Create(4, 4, 0, engine::RenderTextureFormat::R8);
  mask->Clear(Color(0.5f, 0.7f, 0.9f, 0.2f));
  ASSERT_EQ(mask->ReadPixels({0, 0, 1, 1}, px), 1u);
  EXPECT_EQ(px, (std::vector<uint8_t>{128, 0, 0, 255}));
  // Temporary textures come back from the pool.
  auto temp = engine::RenderTexture::GetTemporary(16, 16);
  engine::RenderTexture* raw = temp.get();
  engine::RenderTexture::ReleaseTemporary(temp);
  temp.reset();
  EXPECT_EQ(engine::RenderTexture::GetTemporary(16, 16).get(), raw);
}

TEST_F(RenderResources, UiBatchKeepsCommandsInSubmissionOrder) {
  auto atlas = Texture::Create(8, 8);
  const engine::UiVertex quad[6] = {};
  const engine::Rect clip{10, 20, 30, 40};
  engine::UiBatch::Clear();
  engine::UiBatch::AddTriangles(atlas, quad, 6, nullptr);
  engine::UiBatch::AddTriangles(nullptr, quad, 2, nullptr);  // not a whole triangle: dropped
  engine::UiBatch::AddMesh(Mesh::Builtin("sphere"), nullptr, engine::Matrix4(1), engine::Matrix4(1), &clip);
  engine::UiBatch::AddTriangles(nullptr, quad, 3, &clip);
  ASSERT_EQ(engine::UiBatch::CommandCount(), 3u);
  const auto& c = engine::UiBatch::commands();
  EXPECT_EQ(c[0].texture, atlas);
  EXPECT_EQ(c[1].kind, engine::UiBatch::Command::MESH);
  EXPECT_TRUE(c[1].clipped);
  EXPECT_EQ(c[2].firstVertex, 6u);
  EXPECT_EQ(c[2].clip, clip);
  EXPECT_EQ(engine::UiBatch::vertices().size(), 9u);
  engine::UiBatch::Clear();
  EXPECT_EQ(engine::UiBatch::CommandCount(), 0u);
}

}  // namespace
