#pragma once
// A field of an object, as data files write it: the inverse of the engine's field reader for plain
// values (numbers, texts, enums by name, vectors, nested records and lists of them). Floats are
// written as the shortest decimal that reads back as the same float, so 0.1f is 0.1, not
// 0.100000001490116.
#include "platform/core/object.h"

#include <nlohmann/json.hpp>
#include <string>

namespace switchback_level {

// Throws std::invalid_argument when the object has no such field, and std::logic_error for a field
// that holds references (tools do not write those) or a number JSON cannot hold (inf, nan).
nlohmann::ordered_json FieldToJson(platform::Object& object, const std::string& field);

} // namespace switchback_level
