#include "utils/text/fill_text.h"

#include <gtest/gtest.h>

using Modules::Utils::FillText;

TEST(FillText, FillsEveryNamedBlankAndLeavesWhatItCannotReadAsItStands) {
    const std::pair<const char*, const char*> cases[] = {
        {"{place}, {margin} s behind", "2nd, 0.4 s behind"},
        {"{margin}{margin}", "0.40.4"},
        {"no blanks", "no blanks"},
        {"{placee} of {racers}", "{placee} of 3"},
        {"open { and {place", "open { and {place"},
        {"", ""},
    };
    for (const auto& [format, filled] : cases)
        EXPECT_EQ(FillText(format, {{"place", "2nd"}, {"margin", "0.4"}, {"racers", "3"}}), filled) << format;
}
