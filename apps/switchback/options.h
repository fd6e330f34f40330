#pragma once
// The switchback program's command line.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace switchback {

struct Options {
    bool Headless = false;
    std::optional<int64_t> Frames;   // stop after this many frames
    std::optional<double> FrameStep; // --dt: seconds per frame (headless default 1/60)
    std::optional<uint64_t> Seed;    // none: drawn from the clock at launch (see LaunchSeed)
    std::string PrefsPath;           // empty: the platform's default location
    std::string DataDir;             // empty: ./data, else next to the program
    std::string ReportPath;          // empty: no report
    std::string InputPath;           // empty: no scripted input
    std::optional<double> Autoplay;  // a bot plays the player's racer, reacting after this many seconds
    std::optional<int32_t> Level;    // --level N: start at this level (from 1), the stored one untouched
    int ScreenWidth = 1080;          // --screen WxH: the headless screen or the window, in pixels
    int ScreenHeight = 1920;
    bool ScreenGiven = false;                     // --screen was on the command line
    std::optional<std::array<float, 4>> SafeArea; // --safe-area X,Y,W,H: pixels, origin bottom left
    std::string ScreenshotPath;                   // empty: no screenshot
    bool Stats = false;                           // print frame times and draw calls at the end
    bool Help = false;
    bool Version = false;
};

struct ParseResult {
    Options Values;
    std::string Error; // non-empty: the command line is wrong; say this and exit 2
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// The seed of a run: the one given, else one drawn from the clock, so that every launch plays a
// different race and any of them can be replayed with the seed it reports.
uint64_t LaunchSeed(const Options& options);
const char* UsageText();

} // namespace switchback
