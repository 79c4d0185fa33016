// Scene settings, the post effects' CPU side, capture and the debug readouts (headless; the shaders' pixels
// are checked under a virtual display in post_window_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/app/time.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "framework/capture.h"
#include "framework/component_frames.h"
#include "framework/component_misc.h"
#include "framework/post_effects.h"
#include "framework/settings.h"
#include "framework/storage.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;

class PostComponents : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoots({std::string(SLOPEMERGE_TEST_FIXTURES_DIR) + "/post", SLOPEMERGE_ASSETS_DIR});
    engine::Input::SetMultiTouchEnabled(true);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Input::SetMultiTouchEnabled(true);
  }
  static std::string ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(PostComponents, SettingsIsOnePerSceneAndSaysSoWhenMisused) {
  EXPECT_FALSE(Quarno::Settings::HasInstance());
  EXPECT_EQ(ErrorOf([] { Quarno::Settings::GetInstance(); }), "Error: Settings instance does not created");
  EXPECT_EQ(ErrorOf([] { Quarno::Settings::GetApplicationID(); }), "Error: Settings instance does not created");

  engine::Time::SetTargetFrameRate(30);
  auto* first = GameObject::Create("First")->AddComponent<Quarno::Settings>();
  EXPECT_EQ(&Quarno::Settings::GetInstance(), first);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  {
    // The engine reports what a component's creation threw, with its object's name.
    testing_support::LogCapture log;
    EXPECT_EQ(ErrorOf([] { GameObject::Create("Second")->AddComponent<Quarno::Settings>(); }), "");
    EXPECT_TRUE(log.Contains("Second: exception in Awake: Error: Settings instance already created"));
  }
  EXPECT_EQ(&Quarno::Settings::GetInstance(), first);  // the second took nothing over
  EXPECT_EQ(Quarno::Settings::GetStoreLink().rfind(Quarno::Settings::GetApplicationBundle()),
            Quarno::Settings::GetStoreLink().size() - Quarno::Settings::GetApplicationBundle().size());

  engine::Destroy(first->gameObject());
  Step(1);
  EXPECT_FALSE(Quarno::Settings::HasInstance());
  EXPECT_NE(GameObject::Create("Third")->AddComponent<Quarno::Settings>(), nullptr);
}

TEST_F(PostComponents, ASceneWithTheWipeStartsWithNoPreferencesEachTimeAndOneFinger) {
  for (int load = 0; load < 2; ++load) {
    Quarno::Storage::SetInt("gold", 500 + load);
    Quarno::Storage::SetBool("music", true);
    ASSERT_TRUE(Quarno::Storage::Save());
    ASSERT_EQ(engine::SceneManager::LoadSceneNow("SettingsWipe"), "");
    EXPECT_EQ(Quarno::Storage::GetInt("gold", -1), -1) << "load " << load;
    EXPECT_FALSE(Quarno::Storage::GetBool("music"));
    EXPECT_EQ(Quarno::Settings::GetDesignResolutionWidth(), 720);
    EXPECT_EQ(Quarno::Settings::GetApplicationID(), "app-id");
  }

  // Multi-touch is off: a second finger does not reach the touches.
  const int frame = engine::Time::frameCount() + 1;
  engine::ScriptedInput::Press(frame, {100, 100}, 0);
  engine::ScriptedInput::Press(frame, {600, 900}, 1);
  Step(1);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).position, engine::Vector2(100, 100));
  engine::Input::SetMultiTouchEnabled(true);
  EXPECT_EQ(engine::Input::touchCount(), 2);
}

TEST_F(PostComponents, EffectsFindTheirShadersAndBloomStaysFiniteAtThresholdOne) {
  auto* go = GameObject::Create("Camera");
  go->AddComponent<engine::Camera>();
  auto* bloom = go->AddComponent<Quarno::Post::Bloom>();
  auto* blur = go->AddComponent<Quarno::Post::Blur>();
  auto* gray = go->AddComponent<Quarno::Post::Grayscale>();
  ASSERT_TRUE(bloom->material && blur->material && gray->material);
  EXPECT_EQ(bloom->material->shader->passCount(), 3);
  EXPECT_EQ(bloom->renderTexture1->width(), engine::Input::screenWidth() / 4);
  EXPECT_EQ(bloom->renderTexture2->height(), engine::Input::screenHeight() / 4);
  EXPECT_EQ(bloom->renderTexture1->depthBits(), 0);

  for (float t : {0.0f, 0.5f, 0.999f, 1.0f, 1.5f}) {
    bloom->threshhold = t;
    EXPECT_TRUE(std::isfinite(bloom->BrightScale())) << t;
  }
  bloom->threshhold = 0.5f;
  bloom->intensity = 2;
  EXPECT_FLOAT_EQ(bloom->BrightScale(), 4);

  // The parameters land on the material under the names the shader reads.
  auto src = engine::RenderTexture::Create(64, 32, 0), dst = engine::RenderTexture::Create(64, 32, 0);
  bloom->OnRenderImage(*src, *dst);
  EXPECT_EQ(bloom->material->GetVector("_Parameter"), engine::Vector4(0, 0, 0.5f, 4));
  EXPECT_EQ(bloom->material->GetTexture("_Bloom"), bloom->renderTexture2);
  blur->radius = 3;
  blur->OnRenderImage(*src, *dst);
  EXPECT_EQ(blur->material->GetFloat("radius"), 3);
  gray->intensity = 0.25f;
  gray->OnRenderImage(*src, *dst);
  EXPECT_EQ(gray->material->GetFloat("intensity"), 0.25f);

  // Animate tweens the intensity without any node, and a destroyed effect is left alone.
  gray->Animate(0.5, 1.0);
  Step(40);
  EXPECT_FLOAT_EQ(gray->intensity, 1.0f);
  gray->Animate(1.0, 0.0);
  engine::Destroy(gray);
  Step(80);
}

TEST_F(PostComponents, CaptureKeepsTheLastFramesAndThePreviewReplaysThem) {
  auto* go = GameObject::Create("Recorder");
  go->AddComponent<engine::Camera>();
  auto* capture = go->AddComponent<Quarno::Capture>();
  capture->frames = 10;
  capture->time = 3;
  capture->width = 8;
  capture->height = 8;
  Step(1);
  ASSERT_EQ(capture->size, 30);
  ASSERT_EQ(capture->textures.size(), 30u);
  EXPECT_EQ(capture->textures[0]->depthBits(), 24);
  const auto firstWritten = capture->textures[0];
  capture->SetState(true);
  Step(5);
  EXPECT_EQ(capture->GetCount(), 4);
  EXPECT_EQ(capture->GetTexture(5), firstWritten);  // written first, so now the oldest
  EXPECT_EQ(go->GetComponent<engine::Camera>()->fieldOfView, 68);
  EXPECT_EQ(go->GetComponent<engine::Camera>()->targetTexture, nullptr);
  Step(40);
  EXPECT_EQ(capture->count, 30);
  capture->SetState(false);
  Step(3);
  EXPECT_EQ(capture->count, 30);
  EXPECT_EQ(capture->GetTexture(30), nullptr);

  auto* screen = GameObject::Create("Preview", nullptr, true);
  auto* image = screen->AddComponent<engine::RawImage>();
  auto* preview = screen->AddComponent<Quarno::CapturePreview>();
  preview->capture = capture;
  preview->OnEnable();
  EXPECT_EQ(image->texture.get(), capture->GetTexture(29).get());
  EXPECT_EQ(preview->index, 28);
  for (int i = 0; i < 28; ++i) preview->Update();
  EXPECT_EQ(image->texture.get(), capture->GetTexture(1).get());
  preview->Update();  // back to the start
  EXPECT_EQ(image->texture.get(), capture->GetTexture(29).get());
}

TEST_F(PostComponents, FrameReadoutShowsSixtyEveryThirtyTwoFramesAndVersionShowsItsNumber) {
  auto* go = GameObject::Create("Fps", nullptr, true);
  auto* label = go->AddComponent<engine::Text>();
  auto* fps = go->AddComponent<Quarno::ComponentFrames>();
  fps->SetText("FPS ^1");
  fps->Update();  // a frame from the engine; the window starts after it
  fps->count = 0;
  fps->time = 0;
  int shown = 0;
  for (int frame = 1; frame <= 96; ++frame) {
    fps->Tick(1.0f / 60.0f);
    if (fps->count == 0) {
      EXPECT_EQ(frame % 32, 0) << frame;
      EXPECT_EQ(label->text, "FPS 60");
      ++shown;
    }
  }
  EXPECT_EQ(shown, 3);

  auto* v = GameObject::Create("Version", nullptr, true);
  auto* vLabel = v->AddComponent<engine::Text>();
  auto* version = v->AddComponent<Quarno::ComponentVersion>();
  version->parameter = "v^1";
  version->states.create = true;
  Step(1);
  EXPECT_EQ(vLabel->text, "v1.0");
}

TEST_F(PostComponents, CullingDrawsWhatIsOutsideTheViewAndStopsWhenDisabled) {
  auto* camGo = GameObject::Create("Camera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  auto* behind = GameObject::Create("Behind");
  behind->transform()->SetPosition({0, 0, -20});
  behind->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Builtin("box"));
  behind->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create());
  engine::DrawList list;
  list.Build(*cam);
  EXPECT_EQ(list.culled, 1u);
  auto* culling = camGo->AddComponent<Quarno::Culling>();
  Step(1);
  list.Build(*cam);
  EXPECT_EQ(list.culled, 0u);
  culling->SetEnabled(false);
  list.Build(*cam);
  EXPECT_EQ(list.culled, 1u);
}

}  // namespace
