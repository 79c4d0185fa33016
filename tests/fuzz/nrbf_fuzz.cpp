// libFuzzer target for the binary-serialization reader: any input must decode or fail cleanly, and whatever
// decodes must encode to a stream that decodes to the same bytes again.
// Not part of the normal build. From the repo root:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. tests/fuzz/nrbf_fuzz.cpp \
//     engine/serialization/nrbf_*.cpp -o nrbf_fuzz && ./nrbf_fuzz -max_len=4096

#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/serialization/nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine::nrbf;
  ReadLimits limits;
  limits.maxDecodedBytes = 8 << 20;
  const Result<ClassObject> first = Read(std::span(data, size), limits);
  if (!first.Ok()) return 0;
  const Result<std::vector<uint8_t>> written = Write(first.Get());
  if (!written.Ok()) std::abort();
  // Writing gives strings their own records, so the stream may hold more objects than the input did.
  ReadLimits generous;
  generous.maxObjects = generous.maxArrayLength = generous.maxMembers = 1 << 24;
  generous.maxDecodedBytes = 1 << 30;
  const Result<ClassObject> second = Read(written.Get(), generous);
  if (!second.Ok()) std::abort();
  const Result<std::vector<uint8_t>> rewritten = Write(second.Get());
  if (!rewritten.Ok() || rewritten.Get() != written.Get()) std::abort();
  return 0;
}
