// slopemerge: parses the command line, starts the engine and plays the first scene.
#include <cstdio>
#include <string>

#include "engine/app/application.h"
#include "engine/core/log.h"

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
  engine::Application& app = engine::Application::Get();
  if (std::string error = app.Init(options); !error.empty()) {
    std::fprintf(stderr, "slopemerge: %s\n", error.c_str());
    return 1;
  }
  return app.Run();
}
