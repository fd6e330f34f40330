#pragma once
// A quick reader for JSON as the game's data files write it: ASCII text, the short escapes
// (\" \\ \/ \b \f \n \r \t), numbers that fit their type, values nested no deeper than
// MAX_DATA_NESTING, no key twice in one object. It gives exactly the value (number kinds included) that the
// JSON library's reader gives, in a fraction of its time, or nothing for any text outside that set, mistakes
// included: the caller then reads the text with the library, whose value or error stands.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace platform {

std::optional<nlohmann::json> ParsePlainJson(std::string_view text);

} // namespace platform
