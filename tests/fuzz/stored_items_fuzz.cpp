// The web build's reader of the page's stored items: any text the page hands over reads as values
// and items kept aside, never an exception; a value read is the number its text says.
#include "fuzz_main.h"
#include "platform/backends/web/stored_items.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const platform::StoredItems items = platform::ReadStoredItems(text);
    for (const auto& [key, value] : items.Values)
        if (items.Unreadable.count(key))
            std::abort();
    // A value read from one item's text came from decimal digits and at most a leading minus.
    if (platform::ReadWholeNumber(text) && (text.find_first_not_of("-0123456789") != std::string_view::npos ||
                                            text.find('-', 1) != std::string_view::npos))
        std::abort();
    return 0;
}
