/*
 * Feeds a table of marked-up strings to StripMarkup and MarkupToAnsi and compares both results
 * exactly. The two functions have to agree on what counts as a tag: a matched pair vanishes from
 * both outputs, and anything unpaired or malformed stays as text in both. Each row runs as a test
 * of its own, named after the row.
 */
#include "platform/log/markup.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct MarkupCase {
    const char* Name;
    const char* Input;
    const char* Stripped;
    // Equal to Stripped when no recognised style applies, as with a size tag or an unknown colour
    // name.
    const char* Ansi;
};

// Short hex doubles each digit, so #0F8 is 00, FF, 88 and gives 0;255;136; an alpha pair is
// dropped. The reset code ends every style at once, so closing an inner colour has to write the
// outer one again: after blue inside red comes a reset, then red. With crossed tags the colour
// pair still matches, and both halves of the bold pair remain as text.
const MarkupCase CASES[] = {
    {"PlainText", "plain text", "plain text", "plain text"},
    {"Empty", "", "", ""},
    {"NamedColour", "<color=red>hot</color> day", "hot day", "\x1b[31mhot\x1b[0m day"},
    {"NamesIgnoreCase", "<COLOR=Green>ok</Color>", "ok", "\x1b[32mok\x1b[0m"},
    {"QuotedValue", "<color=\"yellow\">a</color><color='cyan'>b</color>", "ab",
     "\x1b[33ma\x1b[0m\x1b[36mb\x1b[0m"},
    {"GreyBothSpellings", "<color=grey>a</color><color=gray>b</color>", "ab",
     "\x1b[90ma\x1b[0m\x1b[90mb\x1b[0m"},
    {"NameOutsideBasicPalette", "<color=orange>x</color>", "x", "\x1b[38;2;255;165;0mx\x1b[0m"},
    {"DarkBlue", "<color=darkblue>x</color>", "x", "\x1b[38;2;0;0;160mx\x1b[0m"},
    {"HexColour", "<color=#FF8000>x</color>", "x", "\x1b[38;2;255;128;0mx\x1b[0m"},
    {"HexWithAlpha", "<color=#ff800080>x</color>", "x", "\x1b[38;2;255;128;0mx\x1b[0m"},
    {"ShortHex", "<color=#0F8>x</color>", "x", "\x1b[38;2;0;255;136mx\x1b[0m"},
    {"UnknownNameStaysUncoloured", "<color=banana>x</color> y", "x y", "x y"},
    {"BadHexStaysUncoloured", "<color=#12345>x</color>", "x", "x"},
    {"NestedColoursRestoreOuter", "<color=red>a<color=blue>b</color>c</color>", "abc",
     "\x1b[31ma\x1b[34mb\x1b[0m\x1b[31mc\x1b[0m"},
    {"UnknownInsideKnown", "<color=red>a<color=nope>b</color>c</color>", "abc", "\x1b[31mabc\x1b[0m"},
    {"BoldAndItalic", "<b>B</b><i>I</i>", "BI", "\x1b[1mB\x1b[0m\x1b[3mI\x1b[0m"},
    {"SizeIsDropped", "<size=20>big</size>", "big", "big"},
    {"UnclosedTagIsText", "<color=red>open", "<color=red>open", "<color=red>open"},
    {"StrayCloseIsText", "stray</color> end", "stray</color> end", "stray</color> end"},
    {"StrayCloseInsidePair", "<color=red>a</b></color>", "a</b>", "\x1b[31ma</b>\x1b[0m"},
    {"CrossedTagsKeepTheUnpaired", "<b><color=red>x</b></color>", "<b>x</b>", "<b>\x1b[31mx</b>\x1b[0m"},
    {"EmptyValueIsText", "<color=>x</color>", "<color=>x</color>", "<color=>x</color>"},
    {"ComparisonsAreText", "a < b > c <3", "a < b > c <3", "a < b > c <3"},
    {"OtherTagsAreText", "<br> <colour>x", "<br> <colour>x", "<br> <colour>x"},
    {"BracketBeforeTag", "<<color=red>x</color>", "<x", "<\x1b[31mx\x1b[0m"},
};

class MarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, StripsAndColours) {
    const MarkupCase& c = GetParam();
    EXPECT_EQ(StripMarkup(c.Input), c.Stripped);
    EXPECT_EQ(MarkupToAnsi(c.Input), c.Ansi);
}

// Googletest accepts only unique names made of letters, digits and underscores here, so a new
// row's Name must have no spaces or hyphens.
std::string CaseName(const ::testing::TestParamInfo<MarkupCase>& c) {
    return c.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkupTest, ::testing::ValuesIn(CASES), CaseName);

} // namespace
} // namespace platform
