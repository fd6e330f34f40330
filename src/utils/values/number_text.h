#pragma once
// Numbers typed by designers into the text of a value table, read the same way on every machine
// whatever its language settings.
//
// Splitting: every white-space character ends a piece (ASCII space, tab, line feed, vertical tab,
// form feed and carriage return, and in UTF-8 the Unicode spaces U+0085, U+00A0, U+1680,
// U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000). Each character is a separator of its own,
// so two in a row, or one at the start or the end, leave an empty piece, which is not a number.
//
// A piece is  [sign] whole [',' fraction] [exponent]  and nothing else:
//   sign      one '+' or '-' ("+2,5e3" is 2500);
//   whole     digits; '.' groups them and may stand between any two digits, as often as wanted, with
//             no check of group sizes: "1.000.000" is a million, "1.5" is fifteen, "12.34.5" is 12345;
//             a '.' first, last, next to the ',' or doubled is an error ("1..0", ".5", "5.", "1.,5");
//   fraction  ',' then digits, with no '.'; one side of the ',' may be empty (",5" and "5," are
//             accepted), not both;
//   exponent  'e' or 'E', an optional sign, at least one digit ("1e-3", "2,5E+2").
// No "inf", "nan", hexadecimal, spaces, currency or percent signs. The value is the 32-bit float
// nearest the exact decimal number, rounded once; a number beyond the float range (above about
// 3.4e38, or non-zero below about 1.4e-45 in magnitude) is an error.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::Utils {

// A piece of a text that is not a number. Index counts pieces from 0; Offset is the piece's first
// byte in the text; Field names the text's field when the reader knows it ("_valuesRange").
class NumberTextError : public std::runtime_error {
public:
    NumberTextError(std::string piece, std::size_t index, std::size_t offset, std::string problem,
                    std::string field = {});
    // The same error, said of the text of `field`.
    NumberTextError InField(std::string field) const;

    const std::string& Piece() const { return _piece; }
    std::size_t Index() const { return _index; }
    std::size_t Offset() const { return _offset; }
    const std::string& Problem() const { return _problem; }
    const std::string& Field() const { return _field; }

private:
    std::string _piece;
    std::size_t _index, _offset;
    std::string _problem, _field;
};

struct NumberPiece {
    std::string_view Text;
    std::size_t Offset = 0; // of its first byte in the whole text
    bool Last = false;      // the text ends with it
};

// Never empty: an empty text is one empty piece.
std::vector<NumberPiece> SplitNumberText(std::string_view text);
// Throws NumberTextError naming the piece, its index and its offset.
float ParseNumberPiece(const NumberPiece& piece, std::size_t index);
// Every piece of the text, or a NumberTextError for the first that is not a number.
std::vector<float> ParseNumberText(std::string_view text);

} // namespace Modules::Utils
