#pragma once
// Encoding of a class object and everything it holds as one binary-serialized stream.

#include <cstdint>
#include <vector>

#include "engine/serialization/nrbf_class_object.h"
#include "engine/serialization/nrbf_result.h"

namespace engine::nrbf {

// Encodes root the way the standard formatter lays out a plain serializable class: header (root id 1,
// header id -1, version 1.0), a library record per library (the first gets id 2), the root's class record
// with member types, its values inline (strings as string records with their own ids, arrays and nested
// objects as references), then the referenced arrays and objects in the order first referenced, and the
// message end. A second object of an already written class reuses its metadata.
// Each member is written with its declared type when that type accepts its value, else with the value's own.
// Fails only for a model the format cannot hold: a primitive array whose element type is not a value type or
// holding an item of another type, or a string or array longer than 2^31 - 1.
Result<std::vector<uint8_t>> Write(const ClassObject& root);

}  // namespace engine::nrbf
