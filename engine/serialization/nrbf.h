#pragma once
// Reader and writer of the NRBF binary object serialization format, used for the
// board's save file. A stream decodes to a ClassObject tree of Values; Write encodes one back.
//   nrbf_value.h         primitives, strings, arrays, Value
//   nrbf_class_object.h  ClassObject, Member, MemberType and typed getters
//   nrbf_reader.h        Read, ReadLimits
//   nrbf_writer.h        Write

#include "engine/serialization/nrbf_class_object.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_result.h"
#include "engine/serialization/nrbf_value.h"
#include "engine/serialization/nrbf_writer.h"
