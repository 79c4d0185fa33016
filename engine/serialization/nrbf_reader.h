#pragma once
// Decoding of a binary-serialized stream into its root class object, with every length bounded.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/serialization/nrbf_class_object.h"
#include "engine/serialization/nrbf_result.h"

namespace engine::nrbf {

// Bounds applied while reading untrusted data; exceeding one is an error, never a large allocation.
struct ReadLimits {
  size_t maxObjects = 4096;           // records with an id (class objects, strings, arrays) plus libraries
  size_t maxArrayLength = 1 << 16;    // items in one array
  size_t maxStringLength = 1 << 20;   // bytes in one string, class or member name
  size_t maxMembers = 1024;           // members in one class
  size_t maxNesting = 64;             // depth of records in records and objects in objects (bounds recursion)
  size_t maxDecodedBytes = 64 << 20;  // rough memory the decoded graph may take, counted as it is built
};

// Decodes a whole stream (header to message end) and returns its root, which must be a class object.
// Objects may be referenced before or after they appear; unresolved or duplicate ids, cycles, truncation,
// unknown records and values of the wrong type are errors naming the byte offset.
Result<ClassObject> Read(std::span<const uint8_t> data, const ReadLimits& limits = {});

}  // namespace engine::nrbf
