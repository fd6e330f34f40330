#pragma once
// The log's text mark-up: <color=NAME>..</color> (a colour name or #RRGGBB / #RRGGBBAA / #RGB, quotes
// optional), <b>..</b>, <i>..</i> and <size=N>..</size>. Only a tag with a matching partner is
// mark-up: an unclosed or stray tag, and any other <...>, stay in the text as written, so mark-up
// can never make a message lose characters.
#include <string>
#include <string_view>

namespace platform {

// The text without its mark-up.
std::string StripMarkup(std::string_view text);

// The text for a terminal: colours become ANSI escapes (named colours use the basic palette where
// one fits, other colours a 24-bit escape), bold and italic their SGR codes, sizes vanish. An
// unknown colour name keeps its span uncoloured. The result ends with every style closed.
std::string MarkupToAnsi(std::string_view text);

} // namespace platform
