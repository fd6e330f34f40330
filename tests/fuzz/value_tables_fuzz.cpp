// The value tables' number reader: a text reads as finite floats, one per piece, or is refused
// with a NumberTextError that points inside the text.
#include "fuzz_main.h"
#include "utils/values/number_text.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    try {
        const std::vector<float> values = Modules::Utils::ParseNumberText(text);
        if (values.size() != Modules::Utils::SplitNumberText(text).size())
            std::abort();
        for (float v : values)
            if (!std::isfinite(v))
                std::abort();
    } catch (const Modules::Utils::NumberTextError& e) {
        if (e.Offset() > size || e.Offset() + e.Piece().size() > size)
            std::abort();
    }
    return 0;
}
