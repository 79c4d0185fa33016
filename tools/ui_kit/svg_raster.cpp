// Rasterises an SVG file at its own size into a PNG that decodes fast: svg_raster IN.svg OUT.png
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/ui_kit/sheet_png.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: svg_raster IN.svg OUT.png\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  sheet::Picture picture;
  std::string error;
  if (!in || !sheet::Rasterise(text.str(), picture, error)) {
    std::fprintf(stderr, "svg_raster: %s: %s\n", argv[1], error.empty() ? "cannot read" : error.c_str());
    return 1;
  }
  error = sheet::WritePng(argv[2], picture);
  if (!error.empty()) {
    std::fprintf(stderr, "svg_raster: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
