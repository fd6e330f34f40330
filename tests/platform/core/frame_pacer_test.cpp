#include "platform/core/frame_pacer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// How many of `ticks` display ticks at `displayHz` run a frame for a 60 fps target.
int FramesRun(double displayHz, int ticks, int targetFps = 60, double jitterMs = 0.0) {
    FramePacer pacer;
    int run = 0;
    for (int i = 0; i < ticks; ++i) {
        const double jitter = (i % 2 == 0 ? -jitterMs : jitterMs);
        if (pacer.Due(i * 1000.0 / displayHz + jitter, targetFps))
            ++run;
    }
    return run;
}

TEST(FramePacerTest, KeepsTheTargetOnFasterAndEqualDisplays) {
    struct Case {
        double Hz;
        int Expected; // frames in one second
    };
    for (const Case c : {Case{60, 60}, Case{90, 60}, Case{120, 60}, Case{144, 60}, Case{240, 60}}) {
        const int run = FramesRun(c.Hz, static_cast<int>(c.Hz));
        EXPECT_NEAR(run, c.Expected, 1) << c.Hz << " Hz";
    }
}

TEST(FramePacerTest, AJitteryDisplayAtTheTargetRateRunsEveryTick) {
    EXPECT_EQ(FramesRun(60, 120, 60, 1.5), 120);
}

TEST(FramePacerTest, ASlowerDisplayOrNoTargetRunsEveryTick) {
    EXPECT_EQ(FramesRun(30, 30), 30);
    EXPECT_EQ(FramesRun(120, 120, 0), 120);
    EXPECT_EQ(FramesRun(120, 120, -1), 120);
}

TEST(FramePacerTest, AfterAPauseItStartsOverInsteadOfCatchingUp) {
    FramePacer pacer;
    EXPECT_TRUE(pacer.Due(0.0, 60));
    EXPECT_TRUE(pacer.Due(5000.0, 60));  // the page was hidden for five seconds
    EXPECT_FALSE(pacer.Due(5008.3, 60)); // a 120 Hz tick: too early for the next frame
    EXPECT_TRUE(pacer.Due(5016.7, 60));
}

} // namespace
} // namespace platform
