/*
 * Sorts the string members of a JSON object into 32-bit numbers and leftovers that keep their raw
 * text.
 */
#include "platform/backends/web/stored_items.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace platform {

std::optional<int32_t> ReadWholeNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Parsing "12 " succeeds but stops at the space, so `at` falls short of `end`; 2147483648 sets
    // `error`.
    if (error != std::errc() || at != end || text.empty())
        return std::nullopt;
    return value;
}

StoredItems ReadStoredItems(std::string_view itemsJson) {
    StoredItems read;
    // With exceptions off, malformed text yields a discarded value, which fails the object check
    // below.
    const nlohmann::json items = nlohmann::json::parse(itemsJson, nullptr, false);
    if (!items.is_object())
        return read;
    for (const auto& [key, value] : items.items()) {
        if (!value.is_string())
            continue;
        const std::string& raw = value.get_ref<const std::string&>();
        // Tests the optional, not the number, so "0" lands in Values.
        if (auto number = ReadWholeNumber(raw))
            read.Values.emplace(key, *number);
        else
            read.Unreadable.emplace(key, raw);
    }
    return read;
}

} // namespace platform
