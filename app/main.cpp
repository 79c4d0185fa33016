// slopemerge: parses the command line, starts the engine and plays the first scene.
#include <cstdio>
#include <string>

#include "data/localization.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/time/system_language.h"

int main(int argc, char** argv) {
  engine::Options options;
  options.scene = "Application";
  if (auto error = engine::Options::Parse(argc, argv, options)) {
    std::fprintf(stderr, "slopemerge: %s\n", error->c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(engine::Options::HelpText("slopemerge").c_str(), stdout);
    return 0;
  }
  if (!options.lang.empty()) {
    // A language without texts falls back to English, as an unknown system language does; this one was asked for.
    engine::SystemLanguage::Set(options.lang);
    if (!Quarno::Localization::HasTexts(engine::SystemLanguage::Get(), engine::SystemLanguage::Region()))
      std::fprintf(stderr, "slopemerge: warning: --lang %s: the game has no texts in that language; using English\n",
                   options.lang.c_str());
  }
  engine::Application& app = engine::Application::Get();
  if (std::string error = app.Init(options); !error.empty()) {
    std::fprintf(stderr, "slopemerge: %s\n", error.c_str());
    return 1;
  }
  return app.Run();
}
