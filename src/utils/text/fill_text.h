#pragma once
// Texts that designers write with named blanks ("{place}, {margin} s behind"), filled at run time.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Modules::Utils {

using TextBlank = std::pair<std::string_view, std::string>;

// `format` with every "{name}" of a blank replaced by its value; a "{...}" that names no blank is
// left as it stands, so a mistyped name shows on screen rather than vanishing.
std::string FillText(std::string_view format, std::initializer_list<TextBlank> blanks);

} // namespace Modules::Utils
