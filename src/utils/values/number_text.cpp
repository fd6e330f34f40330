/*
 * Turns designer text into floats in two stages: SplitNumberText cuts it at white space into views
 * with offsets, and ParseNumberPiece checks each piece and rewrites it into a plain form that
 * ReadNormalFloat converts. Failures travel as NumberTextError, which carries the piece and its
 * place, and a caller that knows the field adds its name with InField. The pieces point into the
 * caller's text, so that text must outlive them.
 */
#include "utils/values/number_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace Modules::Utils {

namespace {

// The length of the white-space character that starts at `at`, or 0 when none does.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t at) {
    // Past the end this yields 0, so a sequence cut short matches nothing below. The unsigned cast
    // matters where char is signed: 0xC2 would otherwise compare as negative.
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    const unsigned b0 = byte(0);
    if (b0 == ' ' || (b0 >= '\t' && b0 <= '\r'))
        return 1;
    const unsigned b1 = byte(1), b2 = byte(2);
    if (b0 == 0xC2 && (b1 == 0x85 || b1 == 0xA0))
        return 2;
    if (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80)
        return 3;
    // U+2000 is E2 80 80 in UTF-8, so the third byte alone picks out the separators in this block.
    if (b0 == 0xE2 && b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF))
        return 3;
    if (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F)
        return 3;
    if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80)
        return 3;
    return 0;
}

// A plain ASCII range test: no locale has a say, and a negative char is simply not a digit.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Control characters and bytes from 0x7F up are shown by number, because one byte of a UTF-8
// character is not printable alone: 0xE2 becomes "byte 226".
std::string Quoted(char c) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
        return "byte " + std::to_string(static_cast<unsigned char>(c));
    return std::string("'") + c + "'";
}

enum class NumberRead { Ok, OutOfRange, Bad };

// `normal` is [-]digits"e"exponent: no decimal point, so even the C library's reader (for standard
// libraries without from_chars for floats) cannot be swayed by a locale.
NumberRead ReadNormalFloat(const std::string& normal, float& value) {
#if defined(__cpp_lib_to_chars)
    // from_chars stops at the first character it cannot use, so success also requires that it
    // reached the end.
    const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (error == std::errc::result_out_of_range)
        return NumberRead::OutOfRange;
    return error == std::errc() && end == normal.data() + normal.size() ? NumberRead::Ok : NumberRead::Bad;
#else
    char* end = nullptr;
    // strtof reports a range error through errno and does not clear it on success, so an old
    // ERANGE would look like a new one.
    errno = 0;
    value = std::strtof(normal.c_str(), &end);
    if (errno == ERANGE)
        return NumberRead::OutOfRange;
    return end == normal.c_str() + normal.size() ? NumberRead::Ok : NumberRead::Bad;
#endif
}

} // namespace

// The base class is initialised first, so the message is built before the strings are moved into
// the members. It counts pieces from 1: "1 x" gives piece 2 at byte 2.
NumberTextError::NumberTextError(std::string piece, std::size_t index, std::size_t offset,
                                 std::string problem, std::string field)
    : std::runtime_error((field.empty() ? std::string() : field + ": ") + "piece " +
                         std::to_string(index + 1) +
                         (piece.empty() ? std::string(" (empty)") : " \"" + piece + "\"") + " at byte " +
                         std::to_string(offset) + " is not a number: " + problem),
      _piece(std::move(piece)), _index(index), _offset(offset), _problem(std::move(problem)),
      _field(std::move(field)) {
}

// Builds a new error because the text of a runtime_error is fixed at construction.
NumberTextError NumberTextError::InField(std::string field) const {
    return NumberTextError(_piece, _index, _offset, _problem, std::move(field));
}

// For "1", two spaces and "2", the pieces are "1" at 0, an empty one at 2 and "2" at 3.
std::vector<NumberPiece> SplitNumberText(std::string_view text) {
    std::vector<NumberPiece> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t width = WhiteSpaceAt(text, at)) {
            pieces.push_back({text.substr(start, at - start), start, false});
            at += width;
            start = at;
        } else {
            ++at;
        }
    }
    // Added even when nothing is left, which is how trailing white space shows up as an empty last
    // piece.
    pieces.push_back({text.substr(start), start, true});
    return pieces;
}

float ParseNumberPiece(const NumberPiece& piece, std::size_t index) {
    const std::string_view s = piece.Text;
    const auto fail = [&](const std::string& problem) {
        return NumberTextError(std::string(s), index, piece.Offset, problem);
    };
    if (s.empty()) {
        // Offset and Last together tell the four causes of an empty piece apart.
        if (piece.Offset == 0)
            throw fail(piece.Last ? "the text is empty; it needs at least one number"
                                  : "the text starts with a white-space character");
        throw fail(piece.Last ? "the text ends with a white-space character"
                              : "two white-space characters in a row");
    }

    // The number is rebuilt as "[-]<digits>e<exponent>" and converted once, so it is rounded once.
    std::string digits;
    bool negative = false;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-')
        negative = s[i++] == '-';

    bool anyDigit = false;
    for (; i < s.size() && (IsDigit(s[i]) || s[i] == '.'); ++i) {
        if (s[i] == '.') {
            // The neighbour tests also reject a '.' right after a sign, as in "-.5".
            if (i == 0 || !IsDigit(s[i - 1]) || i + 1 >= s.size() || !IsDigit(s[i + 1]))
                throw fail("'.' groups digits and must stand between two digits of the whole part");
            continue;
        }
        digits += s[i];
        anyDigit = true;
    }
    int64_t exponent = 0;
    if (i < s.size() && s[i] == ',') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            digits += s[i];
            // Each fraction digit joins the whole digits and lowers the exponent by one: "2,5E+2"
            // collects 25 with -1, then adds 2, giving 25e1, which is 250.
            --exponent;
            anyDigit = true;
        }
        if (i < s.size() && (s[i] == '.' || s[i] == ','))
            throw fail("a " + Quoted(s[i]) + " after the decimal ','");
    }
    // Checked only after both sides of the ',' are read, since either side may be empty but not
    // both.
    if (!anyDigit)
        throw fail(i < s.size() ? "unexpected " + Quoted(s[i]) : std::string("no digits"));
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negativeExponent = s[i++] == '-';
        if (i >= s.size() || !IsDigit(s[i]))
            throw fail("the exponent has no digits");
        int64_t written = 0;
        // The cap at each step keeps a long run of exponent digits from overflowing the integer.
        for (; i < s.size() && IsDigit(s[i]); ++i)
            written = std::min<int64_t>(written * 10 + (s[i] - '0'), 1'000'000'000); // far out of range
        exponent += negativeExponent ? -written : written;
    }
    if (i < s.size())
        throw fail("unexpected " + Quoted(s[i]));

    // Leading zeros are dropped: "0,05" becomes 5e-2. With no other digit the result is a signed
    // zero whatever the exponent, so "0e999" is not a range error.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return negative ? -0.0f : 0.0f;
    const std::string normal = (negative ? "-" : "") + digits.substr(first) + "e" + std::to_string(exponent);
    float value = 0.0f;
    const NumberRead read = ReadNormalFloat(normal, value);
    if (read == NumberRead::OutOfRange)
        throw fail("out of the range of a 32-bit float");
    if (read != NumberRead::Ok)
        throw fail("cannot be read"); // not reached for the normalised form above
    return value;
}

std::vector<float> ParseNumberText(std::string_view text) {
    const std::vector<NumberPiece> pieces = SplitNumberText(text);
    std::vector<float> values;
    values.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        values.push_back(ParseNumberPiece(pieces[i], i));
    return values;
}

} // namespace Modules::Utils
