// The game as a person sees it: the switchback program runs (offscreen without a display, and in a
// window on a virtual display of the test's own), writes screenshots at tap-to-start and in the
// middle of a race, and the pictures are checked for what should be on screen.
#include "common/game_process.h"
#include "common/picture.h"
#include "common/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>

using testing_support::Picture;
using testing_support::Rgb;
using testing_support::TempDir;

namespace {

std::string ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

// Colour families of what the shipped track, racers and screens are made of, loose enough for
// lighting, fog and anti-aliasing.
bool Grass(Rgb c) { // running ground
    return c.G > c.R + 25 && c.G > c.B + 25;
}
bool Water(Rgb c) {
    return c.B > c.R + 50 && c.B > c.G + 20 && c.B < 235;
}
bool Sky(Rgb c) {
    return c.B > 200 && c.G > 170 && c.R > 120 && c.B >= c.G && c.G >= c.R;
}
bool PlayerYellow(Rgb c) { // the player's racer
    return c.R > 200 && c.G > 180 && c.B < 100;
}
bool OpponentRed(Rgb c) {
    return c.R > 150 && c.G < 80 && c.B < 80;
}
bool White(Rgb c) {
    return c.R > 235 && c.G > 235 && c.B > 235;
}
bool Orange(Rgb c) { // crates and the bulldozer's button
    return c.R > 160 && c.R > c.G + 40 && c.G > 80 && c.B < 100;
}

// A meadow level with every kind of ground, an opponent in red to the player's right.
constexpr const char* LEVEL = "13";

class Screenshot : public ::testing::Test {
protected:
    // Runs the game for `frames` frames and returns its last frame.
    Picture Shoot(const std::string& name, int frames, const std::string& script, bool autoplay,
                  const std::map<std::string, std::string>& environment, const std::string& screen) {
        const std::string png = (dir.Path() / (name + ".png")).string();
        std::vector<std::string> args{"--frames",     std::to_string(frames),
                                      "--screen",     screen,
                                      "--data",       ShippedData(),
                                      "--prefs",      (dir.Path() / "prefs.db").string(),
                                      "--input",      dir.Write(name + ".txt", script),
                                      "--screenshot", png,
                                      "--level",      LEVEL};
        if (autoplay)
            args.push_back("--autoplay");
        if (!environment.count("DISPLAY"))
            args.push_back("--headless");
        const auto run = testing_support::RunProcess(SWITCHBACK_EXE, args,
                                                     testing_support::WithoutDriverLeakCheck(environment));
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        auto picture = Picture::Load(png);
        if (!picture) {
            ADD_FAILURE() << "no screenshot was written\n" << run.Output;
            return {};
        }
        return *picture;
    }

    static void ExpectAPicture(const Picture& p) {
        EXPECT_GT(p.ColourCount(), 40u) << "a blank or flat picture";
        EXPECT_LT(p.LargestColourShare(), 0.6);
    }

    // The track ahead under the sky (and the skyline), and the player's racer low in the picture,
    // the ground ahead above it. The tap-to-start screen dims the view behind it, so its sky is grey.
    static void ExpectTheTrack(const Picture& p, bool dimmed = false) {
        if (!dimmed) {
            EXPECT_GT(p.Share(Sky, 0, 0, 1, 0.08), 0.15) << "the sky above";
        }
        EXPECT_GT(p.Share(Grass, 0, 0.1, 1, 0.9), 0.1) << "running ground";
        const double racerTop = dimmed ? 0.4 : 0.55, racerBottom = dimmed ? 0.65 : 0.88;
        EXPECT_GT(p.Share(PlayerYellow, 0.25, racerTop, 0.75, racerBottom), 0.01) << "the player's racer";
    }

    // The form buttons: a row of coloured rounded squares along the bottom, one per terrain kind.
    static void ExpectTheButtonRow(const Picture& p) {
        const double top = 0.88, bottom = 0.96;
        EXPECT_GT(p.Share(Grass, 0.1, top, 0.25, bottom), 0.3) << "the bike's green button";
        EXPECT_GT(p.Share(Water, 0.27, top, 0.42, bottom), 0.3) << "the scooter's blue button";
        EXPECT_GT(p.Share(Orange, 0.75, top, 0.9, bottom), 0.3) << "the bulldozer's orange button";
    }

    TempDir dir;
    const std::map<std::string, std::string> noDisplay{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
};

constexpr const char* START_RACE = "100 tap @StartButton\n";

TEST_F(Screenshot, TapToStartShowsTheTrackTheRacersAndTheTitle) {
    const Picture p = Shoot("start", 100, "", false, noDisplay, "540x960");
    ASSERT_EQ(p.Width, 540);
    ExpectAPicture(p);
    ExpectTheTrack(p, true);
    EXPECT_GT(p.Share(Water, 0.3, 0.05, 0.8, 0.15), 0.05) << "the pool ahead";
    EXPECT_GT(p.Share(OpponentRed, 0.5, 0.4, 1, 0.65), 0.01) << "the opponent beside the player";
    EXPECT_GT(p.Share(White, 0.05, 0.1, 0.95, 0.2), 0.05) << "the title's white letters";
    EXPECT_GT(p.Share(White, 0.2, 0.82, 0.8, 0.9), 0.03) << "the start hint";
}

TEST_F(Screenshot, MidRaceShowsTheTrackAndTheFormButtonRow) {
    const Picture p = Shoot("race", 980, START_RACE, true, noDisplay, "540x960");
    ExpectAPicture(p);
    ExpectTheTrack(p);
    // Past the gap: obstacle crates ahead.
    EXPECT_GT(p.Share(Orange, 0.3, 0.1, 1, 0.3), 0.05) << "crates of the obstacle field";
    ExpectTheButtonRow(p);
}

TEST_F(Screenshot, TheGameRunsInAWindowOnADisplay) {
    testing_support::VirtualDisplay display;
    if (!display.Available())
        GTEST_SKIP() << display.Why();
    const Picture p = Shoot("window", 400, START_RACE, true, {{"DISPLAY", display.Name()}}, "450x800");
    ASSERT_EQ(p.Width, 450);
    ASSERT_EQ(p.Height, 800);
    ExpectAPicture(p);
    ExpectTheTrack(p);
    ExpectTheButtonRow(p);
}

} // namespace
