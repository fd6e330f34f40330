#pragma once
// Reading the page's stored items (key -> text) into preferences: an item whose text is a 32-bit
// whole number in decimal digits is a value; any other text is kept aside, untouched, as written by
// something else. Plain C++ (no browser calls), so it is tested and fuzzed on the desktop too.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct StoredItems {
    std::map<std::string, int32_t, std::less<>> Values;
    std::map<std::string, std::string, std::less<>> Unreadable;
};

// "-12" -> -12; nullopt for anything else ("", "12 ", "0x1", "1e3", beyond 32 bits).
std::optional<int32_t> ReadWholeNumber(std::string_view text);
// `itemsJson`: every item as one JSON object of texts. Anything else reads as no items.
StoredItems ReadStoredItems(std::string_view itemsJson);

} // namespace platform
