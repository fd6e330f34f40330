#include "utils/text/fill_text.h"

namespace Modules::Utils {

std::string FillText(std::string_view format, std::initializer_list<TextBlank> blanks) {
    std::string out;
    out.reserve(format.size());
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find('{', at);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = format.find('}', open + 1);
        if (close == std::string_view::npos)
            break;
        out.append(format, at, open - at);
        const std::string_view name = format.substr(open + 1, close - open - 1);
        const TextBlank* found = nullptr;
        for (const TextBlank& blank : blanks)
            if (blank.first == name)
                found = &blank;
        if (found)
            out += found->second;
        else
            out.append(format, open, close - open + 1);
        at = close + 1;
    }
    out.append(format, at, std::string_view::npos);
    return out;
}

} // namespace Modules::Utils
