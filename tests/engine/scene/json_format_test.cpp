#include "engine/scene/json_format.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

TEST(JsonFormat, ShortNumericArraysGoOnOneLineAndKeysKeepTheirOrder) {
  const std::string in = R"({"name":"Panel","active":false,"components":[{"RectTransform":{"anchorMin":[0,0.5],
    "sizeDelta":[-20,1e3]}},{"Image":{"color":[1,0.25,0,1],"sprite":"ui/panel","slices":[]}}],"tags":["a","b"],
    "children":{}})";
  const auto out = engine::FormatJsonText(in);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(*out,
            "{\n"
            "  \"name\": \"Panel\",\n"
            "  \"active\": false,\n"
            "  \"components\": [\n"
            "    {\n"
            "      \"RectTransform\": {\n"
            "        \"anchorMin\": [0, 0.5],\n"
            "        \"sizeDelta\": [-20, 1000.0]\n"
            "      }\n"
            "    },\n"
            "    {\n"
            "      \"Image\": {\n"
            "        \"color\": [1, 0.25, 0, 1],\n"
            "        \"sprite\": \"ui/panel\",\n"
            "        \"slices\": []\n"
            "      }\n"
            "    }\n"
            "  ],\n"
            "  \"tags\": [\n"
            "    \"a\",\n"
            "    \"b\"\n"
            "  ],\n"
            "  \"children\": {}\n"
            "}\n");
  EXPECT_EQ(engine::FormatJsonText(*out), *out) << "the form is a fixed point";
}

TEST(JsonFormat, LongOrMixedArraysAndBadTextAreHandled) {
  std::string longArray = "[";
  for (size_t i = 0; i <= engine::kJsonInlineArrayMax; ++i) longArray += (i ? ",1" : "1");
  longArray += "]";
  EXPECT_NE(engine::FormatJsonText(longArray)->find("[\n  1,\n"), std::string::npos);
  EXPECT_EQ(*engine::FormatJsonText(R"([1,"x"])"), "[\n  1,\n  \"x\"\n]\n");
  EXPECT_EQ(*engine::FormatJsonText(R"("caf\u00e9")"), "\"caf\xc3\xa9\"\n");
  std::string error;
  EXPECT_FALSE(engine::FormatJsonText("{\"a\": [1,", &error).has_value());
  EXPECT_FALSE(error.empty());
}

// Every shipped scene and prefab is kept in the canonical form: run build/format_json on the files this lists.
TEST(JsonFormat, EveryShippedSceneAndPrefabIsInTheCanonicalForm) {
  namespace fs = std::filesystem;
  std::vector<std::string> unformatted;
  int files = 0;
  for (const char* folder : {"scenes", "prefabs"}) {
    const fs::path root = fs::path(SLOPEMERGE_ASSETS_DIR) / folder;
    if (!fs::exists(root)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      ++files;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string error;
      const auto formatted = engine::FormatJsonText(text.str(), &error);
      if (!formatted)
        unformatted.push_back(e.path().string() + " (does not parse: " + error + ")");
      else if (*formatted != text.str())
        unformatted.push_back(e.path().string());
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_TRUE(unformatted.empty()) << "not in the canonical form (run build/format_json on them):\n"
                                   << ::testing::PrintToString(unformatted);
}

}  // namespace
