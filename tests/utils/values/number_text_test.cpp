#include "utils/values/number_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using Modules::Utils::NumberTextError;
using Modules::Utils::ParseNumberText;

TEST(NumberText, ReadsCommaDecimalsDotGroupsSignsAndExponentsTheSameEverywhere) {
    struct Case {
        const char* Text;
        float Value;
    };
    const Case cases[] = {
        {"10", 10.0f},
        {"2,5", 2.5f},
        {"1.000", 1000.0f},
        {"1.5", 15.0f}, // the dot groups digits, so this is fifteen
        {"1.000.000", 1e6f},
        {"12.34.5", 12345.0f}, // group sizes are not checked
        {"1.000,25", 1000.25f},
        {"-3", -3.0f},
        {"+2,5e3", 2500.0f},
        {"1e-3", 0.001f},
        {"2,5E+2", 250.0f},
        {",5", 0.5f},
        {"5,", 5.0f},
        {"0,1", 0.1f},
        {"007", 7.0f},
        {"3,4028234e38", 3.4028234e38f},
        // Exactly halfway between 1 and the next float: ties to even.
        {"1,000000059604644775390625", 1.0f},
        // A hair above halfway. Read through a double first, it would land on the halfway double and
        // then round down to 1; rounded once, it goes up.
        {"1,0000000596046447753906251", 1.00000012f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto values = ParseNumberText(c.Text);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0], c.Value);
    }
    EXPECT_TRUE(std::signbit(ParseNumberText("-0")[0]));
}

TEST(NumberText, EveryWhiteSpaceCharacterSeparatesOnItsOwn) {
    const std::vector<float> expected = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(ParseNumberText("1 2\t3\n4\xC2\xA0"
                              "5\xE3\x80\x80"
                              "6\xE2\x80\xA8"
                              "7"),
              expected)
        << "space, tab, line feed, no-break space, ideographic space, line separator";
    // A carriage return and a line feed are two separators with an empty piece between them.
    EXPECT_THROW(ParseNumberText("1\r\n2"), NumberTextError);
}

TEST(NumberText, APieceThatIsNotANumberIsNamedWithItsIndexAndOffset) {
    struct Case {
        const char* Text;
        std::size_t Index, Offset;
        const char* Piece;
    };
    const Case cases[] = {
        {"", 0, 0, ""},           // an empty text is one empty piece
        {" 1", 0, 0, ""},         // a leading separator
        {"1 ", 1, 2, ""},         // a trailing one
        {"1  2", 1, 2, ""},       // two in a row
        {"1 2 abc", 2, 4, "abc"}, //
        {"1,2,3", 0, 0, "1,2,3"}, // a second comma
        {"10 1..0", 1, 3, "1..0"},
        {".5", 0, 0, ".5"},
        {"5.", 0, 0, "5."},
        {"1.,5", 0, 0, "1.,5"},
        {"1,5.0", 0, 0, "1,5.0"}, // no groups after the comma
        {"+.1", 0, 0, "+.1"},
        {"e5", 0, 0, "e5"},
        {"1e", 0, 0, "1e"},
        {"1e+", 0, 0, "1e+"},
        {"--1", 0, 0, "--1"},
        {"+", 0, 0, "+"},
        {",", 0, 0, ","},
        {"inf", 0, 0, "inf"},
        {"nan", 0, 0, "nan"},
        {"0x10", 0, 0, "0x10"},
        {"2.5%", 0, 0, "2.5%"},
        {"1e39", 0, 0, "1e39"},   // beyond the float range
        {"1e-50", 0, 0, "1e-50"}, // below the smallest float
        {"1e99999999999999999999", 0, 0, "1e99999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            ParseNumberText(c.Text);
            ADD_FAILURE() << "read as a number";
        } catch (const NumberTextError& e) {
            EXPECT_EQ(e.Index(), c.Index);
            EXPECT_EQ(e.Offset(), c.Offset);
            EXPECT_EQ(e.Piece(), c.Piece);
            const std::string message = e.what();
            EXPECT_NE(message.find("piece " + std::to_string(c.Index + 1)), std::string::npos) << message;
            EXPECT_NE(message.find("byte " + std::to_string(c.Offset)), std::string::npos) << message;
            if (*c.Piece) {
                EXPECT_NE(message.find(std::string("\"") + c.Piece + "\""), std::string::npos) << message;
            }
        }
    }
}

TEST(NumberText, AnErrorSaidOfAFieldNamesIt) {
    try {
        ParseNumberText("1 x");
        FAIL();
    } catch (const NumberTextError& e) {
        const NumberTextError named = e.InField("_valuesRange");
        EXPECT_EQ(named.Field(), "_valuesRange");
        EXPECT_EQ(std::string(named.what()).rfind("_valuesRange: piece 2 \"x\" at byte 2", 0), 0u)
            << named.what();
    }
}
