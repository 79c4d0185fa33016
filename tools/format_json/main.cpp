// Rewrites scene, prefab and material files into their canonical form (engine/scene/json_format.h).
//   format_json [--check] PATH...   (a directory means every .json below it)
// With --check nothing is written: the files not in the form are listed and the exit status is 1.
// Exit status 2 for a file that cannot be read or parsed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/json_format.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  bool check = false;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (arg == "-h" || arg == "--help") {
      std::cout << "usage: format_json [--check] PATH...\n";
      return 0;
    } else if (fs::is_directory(arg)) {
      for (const auto& e : fs::recursive_directory_iterator(arg))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    } else {
      files.emplace_back(arg);
    }
  }
  if (files.empty()) {
    std::cerr << "usage: format_json [--check] PATH...\n";
    return 2;
  }
  int status = 0;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cerr << file.string() << ": cannot read\n";
      status = 2;
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto formatted = engine::FormatJsonText(text.str(), &error);
    if (!formatted) {
      std::cerr << file.string() << ": " << error << "\n";
      status = 2;
      continue;
    }
    if (*formatted == text.str()) continue;
    if (check) {
      std::cout << file.string() << ": not in the canonical form\n";
      if (status == 0) status = 1;
      continue;
    }
    const fs::path tmp = file.string() + ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out << *formatted;
      if (!out.flush()) {
        std::cerr << file.string() << ": cannot write\n";
        status = 2;
        continue;
      }
    }
    fs::rename(tmp, file);
    std::cout << "formatted " << file.string() << "\n";
  }
  return status;
}
