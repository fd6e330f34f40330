/*
 * Feeds argument lists to ParseOptions and checks the result, which carries the parsed Values and
 * an Error text. Accepted lines are expected to leave Error empty; wrong ones are recognised by a
 * fragment of their message. Nothing here starts the game, so the tests need no data, report or
 * store on disk.
 */
#include "switchback/options.h"

#include <gtest/gtest.h>

using switchback::ParseOptions;

TEST(Options, ReadEveryOptionInBothSpellings) {
    auto r = ParseOptions({"--headless", "--frames", "120", "--dt=0.02", "--seed", "7", "--prefs", "p.db",
                           "--data=d", "--report", "r.jsonl"});
    ASSERT_EQ(r.Error, "");
    EXPECT_TRUE(r.Values.Headless);
    EXPECT_EQ(r.Values.Frames, 120);
    EXPECT_DOUBLE_EQ(*r.Values.FrameStep, 0.02);
    EXPECT_EQ(r.Values.Seed, 7u);
    EXPECT_EQ(r.Values.PrefsPath, "p.db");
    EXPECT_EQ(r.Values.DataDir, "d");
    EXPECT_EQ(r.Values.ReportPath, "r.jsonl");
    EXPECT_EQ(ParseOptions({"--level", "3"}).Values.Level, 3);
    // Without the option Level holds no value, so a caller can tell "not chosen" from a chosen
    // number.
    EXPECT_FALSE(ParseOptions({}).Values.Level);
    EXPECT_TRUE(ParseOptions({"--help"}).Values.Help);
    EXPECT_TRUE(ParseOptions({"--version"}).Values.Version);
}

TEST(Options, RejectWrongCommandLinesWithAClearReason) {
    // Each fragment must appear somewhere in Error, so the wording around it may change. "nan"
    // needs cases of its own because it compares false with every number, and a check like x <= 0
    // would let it through. In the last case the area starts at 10 and is 200 high, so it ends at
    // 210 on a screen of 200.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "ten"}, "whole number of frames"},
        {{"--frames", "-1"}, "whole number of frames"},
        {{"--dt", "0"}, "above 0"},
        {{"--dt", "abc"}, "above 0"},
        {{"--dt", "nan"}, "above 0"},
        {{"--autoplay=nan"}, "from 0 to 10"},
        {{"--autoplay=-inf"}, "from 0 to 10"},
        {{"--seed", "1.5"}, "--seed needs a whole number"},
        {{"--report", ""}, "--report needs a path"},
        {{"--headless=yes"}, "takes no value"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--level", "0"}, "level number from 1 to 1000000, not '0'"},
        {{"--level=2.5"}, "level number from 1"},
        {{"--level"}, "--level needs a level number"},
        {{"--screen", "1080"}, "like 1080x1920"},
        {{"--screen", "0x100"}, "like 1080x1920"},
        {{"--screen=10x10x1"}, "like 1080x1920"},
        {{"--safe-area", "0,0,100"}, "X,Y,W,H"},
        {{"--safe-area", "0,0,0,100"}, "X,Y,W,H"},
        {{"--safe-area", "-1,0,10,10"}, "X,Y,W,H"},
        {{"--screen", "100x200", "--safe-area", "0,10,100,200"}, "inside the screen (100x200)"},
    };
    for (auto& [args, message] : cases) {
        auto r = ParseOptions(args);
        EXPECT_NE(r.Error.find(message), std::string::npos) << args[0] << ": " << r.Error;
    }
}

TEST(Options, ScreenAndSafeAreaDefaultToAFullPortraitPhone) {
    auto plain = ParseOptions({});
    EXPECT_EQ(plain.Values.ScreenWidth, 1080);
    EXPECT_EQ(plain.Values.ScreenHeight, 1920);
    EXPECT_FALSE(plain.Values.SafeArea);

    auto r = ParseOptions({"--screen", "1080x2340", "--safe-area=0,100,1080,2100.5"});
    ASSERT_EQ(r.Error, "");
    EXPECT_EQ(r.Values.ScreenWidth, 1080);
    EXPECT_EQ(r.Values.ScreenHeight, 2340);
    ASSERT_TRUE(r.Values.SafeArea);
    // Exact comparison works because 2100.5 has an exact float value.
    EXPECT_EQ(*r.Values.SafeArea, (std::array<float, 4>{0, 100, 1080, 2100.5f}));
}
