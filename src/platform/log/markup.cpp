/*
 * Parses log mark-up and renders it either as plain text or with terminal escapes. Tokenize splits
 * the text into text runs and recognised tags, then marks the tags that pair up. Render walks
 * those tokens, copies text and unpaired tags as written, and calls one callback for a paired
 * opening tag and another for its closing tag. The two public functions differ only in these
 * callbacks: stripping does nothing in them, while the terminal version keeps a stack of open
 * styles.
 */
#include "platform/log/markup.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

enum class TagKind { Colour, Bold, Italic, Size };
enum class TokenType { Text, Open, Close };

// Both views point into the text given to Tokenize, so tokens must not outlive it. Matched has a
// meaning for tags only and stays false until the pairing pass finds a partner.
struct Token {
    TokenType Type = TokenType::Text;
    TagKind Tag = TagKind::Colour;
    std::string_view Source; // the characters as written (a tag with its brackets)
    std::string_view Value;  // an opening tag's argument, quotes removed
    bool Matched = false;
};

// Changes ASCII letters only, so the result does not depend on the locale and UTF-8 bytes pass
// through untouched.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

bool TagFromName(std::string_view name, TagKind& tag) {
    static constexpr std::array<std::pair<std::string_view, TagKind>, 5> NAMES{{
        {"color", TagKind::Colour},
        {"colour", TagKind::Colour},
        {"b", TagKind::Bold},
        {"i", TagKind::Italic},
        {"size", TagKind::Size},
    }};
    for (const auto& [known, kind] : NAMES) {
        if (EqualsNoCase(name, known)) {
            tag = kind;
            return true;
        }
    }
    return false;
}

// Removes one pair of equal quotes. A lone quote or a mismatched pair stays part of the value, and
// the size test keeps a single quote character from counting as both ends.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Reads the tag between the brackets; false when it is not one of ours (it is text then).
bool ParseTag(std::string_view inner, Token& token) {
    if (!inner.empty() && inner.front() == '/') {
        token.Type = TokenType::Close;
        return TagFromName(inner.substr(1), token.Tag);
    }
    const std::size_t equals = inner.find('=');
    // With no '=', equals is npos and substr returns the whole tag as the name.
    const std::string_view name = inner.substr(0, equals);
    if (!TagFromName(name, token.Tag))
        return false;
    token.Type = TokenType::Open;
    const bool takesValue = token.Tag == TagKind::Colour || token.Tag == TagKind::Size;
    // Colour and size need a value and bold and italic must not have one, so <color>, <b=1> and
    // <size=""> all stay text.
    if (equals == std::string_view::npos)
        return !takesValue;
    token.Value = Unquote(inner.substr(equals + 1));
    return takesValue && !token.Value.empty();
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textStart) {
            Token token;
            token.Source = text.substr(textStart, end - textStart);
            tokens.push_back(token);
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // Stopping at either bracket keeps a stray '<' from swallowing a real tag. In "a < b
        // <b>x</b>" the search from the first '<' meets another '<', so the scan moves on one
        // character and still finds <b>.
        const std::size_t close = text.find_first_of("<>", i + 1);
        Token tag;
        if (close == std::string_view::npos || text[close] != '>' ||
            !ParseTag(text.substr(i + 1, close - i - 1), tag)) {
            ++i;
            continue;
        }
        // The text before the tag must be pushed first, since rendering relies on tokens being in
        // source order.
        flushText(i);
        tag.Source = text.substr(i, close - i + 1);
        tokens.push_back(tag);
        i = close + 1;
        textStart = i;
    }
    flushText(text.size());

    // Tags pair up only when properly nested; whatever is left unpaired is printed as text.
    std::vector<std::size_t> open;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        Token& token = tokens[t];
        if (token.Type == TokenType::Open) {
            open.push_back(t);
        } else if (token.Type == TokenType::Close && !open.empty() && tokens[open.back()].Tag == token.Tag) {
            token.Matched = true;
            tokens[open.back()].Matched = true;
            open.pop_back();
        }
    }
    return tokens;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The longest result, with three channels of 255, is 19 characters plus the terminator, so it fits
// the buffer. For example, 0xFFA500 gives the channels 255, 165 and 0.
std::string TrueColour(uint32_t rgb) {
    char code[32];
    std::snprintf(code, sizeof code, "\x1b[38;2;%u;%u;%um", (rgb >> 16) & 0xFFu, (rgb >> 8) & 0xFFu,
                  rgb & 0xFFu);
    return code;
}

// #RGB, #RGBA, #RRGGBB or #RRGGBBAA; the alpha has no meaning on a terminal.
bool ParseHexColour(std::string_view hex, uint32_t& rgb) {
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
        return false;
    for (char c : hex) {
        if (HexDigit(c) < 0)
            return false;
    }
    const bool shortForm = hex.size() <= 4;
    rgb = 0;
    // Only three channels are read, which is how a trailing alpha is dropped, though its digits
    // must still be valid hex.
    for (int channel = 0; channel < 3; ++channel) {
        int value = 0;
        if (shortForm) {
            // Multiplying by 17 doubles the digit: F becomes 255 and 8 becomes 136 (0x88), so #F80
            // ends up as 0xFF8800.
            value = HexDigit(hex[channel]) * 17;
        } else {
            value = HexDigit(hex[channel * 2]) * 16 + HexDigit(hex[channel * 2 + 1]);
        }
        rgb = (rgb << 8) | static_cast<uint32_t>(value);
    }
    return true;
}

// The escape for a colour value; empty when the colour is unknown.
std::string ColourCode(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        uint32_t rgb = 0;
        return ParseHexColour(value.substr(1), rgb) ? TrueColour(rgb) : std::string();
    }
    // Names that match the basic terminal palette use it, so they follow the user's theme.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> BASIC{{
        {"black", "\x1b[30m"},
        {"red", "\x1b[31m"},
        {"green", "\x1b[32m"},
        {"yellow", "\x1b[33m"},
        {"blue", "\x1b[34m"},
        {"magenta", "\x1b[35m"},
        {"fuchsia", "\x1b[35m"},
        {"cyan", "\x1b[36m"},
        {"aqua", "\x1b[36m"},
        {"white", "\x1b[37m"},
        {"grey", "\x1b[90m"},
        {"gray", "\x1b[90m"},
    }};
    static constexpr std::array<std::pair<std::string_view, uint32_t>, 11> EXTENDED{{
        {"orange", 0xFFA500},
        {"darkblue", 0x0000A0},
        {"lightblue", 0xADD8E6},
        {"brown", 0xA52A2A},
        {"lime", 0x00FF00},
        {"maroon", 0x800000},
        {"navy", 0x000080},
        {"olive", 0x808000},
        {"purple", 0x800080},
        {"silver", 0xC0C0C0},
        {"teal", 0x008080},
    }};
    // The basic palette is searched before the fixed RGB values, so a name added to both tables
    // would use the palette code.
    for (const auto& [name, code] : BASIC) {
        if (EqualsNoCase(value, name))
            return std::string(code);
    }
    for (const auto& [name, rgb] : EXTENDED) {
        if (EqualsNoCase(value, name))
            return TrueColour(rgb);
    }
    return {};
}

std::string StyleCode(const Token& tag) {
    switch (tag.Tag) {
    case TagKind::Colour:
        return ColourCode(tag.Value);
    case TagKind::Bold:
        return "\x1b[1m";
    case TagKind::Italic:
        return "\x1b[3m";
    case TagKind::Size:
        break;
    }
    return {};
}

// The callbacks see only paired tags, which are properly nested, so each onClose belongs to the
// latest onOpen that is still open.
template <class OnOpen, class OnClose>
std::string Render(std::string_view text, OnOpen onOpen, OnClose onClose) {
    std::string out;
    out.reserve(text.size());
    for (const Token& token : Tokenize(text)) {
        if (token.Type == TokenType::Text || !token.Matched) {
            out.append(token.Source);
        } else if (token.Type == TokenType::Open) {
            onOpen(token, out);
        } else {
            onClose(out);
        }
    }
    return out;
}

} // namespace

std::string StripMarkup(std::string_view text) {
    return Render(
        text, [](const Token&, std::string&) {}, [](std::string&) {});
}

std::string MarkupToAnsi(std::string_view text) {
    static constexpr std::string_view RESET = "\x1b[0m";
    std::vector<std::string> active; // the codes of the open styles, outermost first
    return Render(
        text,
        [&](const Token& tag, std::string& out) {
            // Pushed even when the code is empty (a size or an unknown colour), so that every
            // closing tag pops its own entry.
            active.push_back(StyleCode(tag));
            out += active.back();
        },
        [&](std::string& out) {
            // Read before the pop, because a style that wrote no code needs no reset. For
            // "<color=red>a<b>b</b>c</color>", closing the bold writes the reset and then red
            // again, so c stays red; closing the colour writes the reset alone.
            const bool hadCode = !active.back().empty();
            active.pop_back();
            if (!hadCode)
                return;
            // A terminal cannot pop one style, so reset and put back the ones still open.
            out += RESET;
            for (const std::string& code : active)
                out += code;
        });
}

} // namespace platform
