// slopemerge: entry point.
#include <cstdio>

int main(int argc, char** argv) {
  std::puts("slopemerge");
  return 0;
}
