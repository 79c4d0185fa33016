// Every gallery entry loads its scene and runs its script headless without failing a step, and a script's
// tap reaches the button under it.
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tools/gallery/gallery.h"

namespace kit_test {
namespace {

class GalleryEntriesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto roots = engine::Resources::Roots();
    roots.emplace_back(gallery::AssetsDir());
    engine::Resources::SetRoots(roots);
    gallery::ClearFailures();
  }
  // Runs an entry the way the gallery program does, minus the picture.
  void Run(const gallery::Entry& entry) {
    gallery::Runner runner(entry);
    for (int i = 0; i <= runner.frames(); ++i) {
      runner.Before();
      Step(1);
    }
    EXPECT_TRUE(runner.done());
  }
};

TEST_F(GalleryEntriesTest, EveryEntryRunsHeadless) {
  ASSERT_FALSE(gallery::Entries().empty());
  for (const gallery::Entry& entry : gallery::Entries()) {
    SCOPED_TRACE(entry.name);
    // As the program starts each one: a fresh game, an empty data directory, the fixed seed and clock.
    engine::Application::Get().ResetForTests();
    testing_support::TempDataDir data;
    engine::DataDirectory::Set(data.path);
    engine::Prefs::ResetForTests(data.path);
    engine::Random::Seed(gallery::kSeed);
    ASSERT_TRUE(engine::Clock::ParseOption(gallery::kClock));
    gallery::ClearFailures();
    const std::string error = engine::SceneManager::LoadSceneNow(entry.scene);
    EXPECT_EQ(error, "");
    if (!error.empty()) continue;
    Run(entry);
    std::string failures;
    for (const std::string& f : gallery::Failures()) failures += f + "\n";
    EXPECT_EQ(failures, "");
  }
}

TEST_F(GalleryEntriesTest, AScriptedTapClicksTheButtonUnderIt) {
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("KitShowcase"), "");
  Step(1);
  auto* button = engine::GameObject::Find("Canvas/Popup/Claim")->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Run({"tap", "KitShowcase", [](gallery::Script& s) { s.Tap("Canvas/Popup/Claim"); }});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(gallery::Failures().empty());

  // A tap on what is not there, not shown or under something else fails the entry instead of tapping
  // something else.
  Run({"missing", "KitShowcase", [](gallery::Script& s) {
         s.Tap("Canvas/Popup/NoSuchButton").Tap("Canvas/Sheet").Tap("Canvas/Tools/Settings");
       }});
  ASSERT_EQ(gallery::Failures().size(), 3u);
  EXPECT_NE(gallery::Failures()[0].find("NoSuchButton"), std::string::npos);
  EXPECT_NE(gallery::Failures()[1].find("inactive"), std::string::npos);
  EXPECT_NE(gallery::Failures()[2].find("covered by Canvas/Dim"), std::string::npos) << gallery::Failures()[2];
  EXPECT_EQ(clicks, 1);
}

TEST_F(GalleryEntriesTest, TextProblemsNameTheTextsAPlayerCannotReadWhole) {
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("KitShowcase"), "");
  Step(2);
  EXPECT_TRUE(gallery::TextProblems().empty());
  auto* amount = engine::GameObject::Find("Canvas/Popup/Amount");
  auto* hint = engine::GameObject::Find("Canvas/Popup/Hint");
  ASSERT_TRUE(amount && hint);
  amount->rectTransform()->sizeDelta = {800, 40};  // shorter than one line of 96
  hint->GetComponent<engine::Text>()->resizeTextForBestFit = false;
  hint->GetComponent<engine::Text>()->verticalOverflow = engine::Text::VerticalWrapMode::OVERFLOW;
  hint->GetComponent<engine::Text>()->text = "Unbelievablyunbreakablewordthatcannotfit";
  Step(1);
  const std::vector<std::string> problems = gallery::TextProblems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "Canvas/Popup/Amount \"+2,500\": lines cut off");
  EXPECT_EQ(problems[1], "Canvas/Popup/Hint \"Unbelievablyunbreakablewordthatcannotfit\": a word cut");
}

}  // namespace
}  // namespace kit_test
