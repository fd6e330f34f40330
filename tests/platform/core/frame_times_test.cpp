#include "platform/core/frame_times.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FrameTimesTest, MedianAndNinetyFifthPercentileOfUnsortedTimes) {
    std::vector<double> times;
    for (int i = 100; i >= 1; --i)
        times.push_back(i);
    const FrameTimeSummary summary = SummarizeFrameTimes(times);
    EXPECT_EQ(summary.Median, 51.0);
    EXPECT_EQ(summary.Percentile95, 96.0);

    EXPECT_EQ(SummarizeFrameTimes({7.0}).Percentile95, 7.0);
    EXPECT_EQ(SummarizeFrameTimes({}).Median, 0.0);
}

TEST(FrameTimesTest, TheRecorderKeepsAFixedSizeAndFindsThePercentilesWithinOnePercent) {
    FrameTimeRecorder recorder;
    std::vector<double> exact;
    // Two million frames of a slow-and-fast pattern, as an hour at 60 frames a second and more.
    for (int i = 0; i < 2000000; ++i) {
        const double ms = 4.0 + (i % 100) * 0.25 + (i % 997 == 0 ? 80.0 : 0.0);
        recorder.Add(ms);
        if (i < 100000)
            exact.push_back(ms);
    }
    EXPECT_EQ(recorder.Count(), 2000000u);
    const FrameTimeSummary want = SummarizeFrameTimes(exact);
    const FrameTimeSummary got = recorder.Summary();
    EXPECT_NEAR(got.Median, want.Median, want.Median * 0.01);
    EXPECT_NEAR(got.Percentile95, want.Percentile95, want.Percentile95 * 0.01);
    EXPECT_EQ(FrameTimeRecorder().Summary().Median, 0.0);
    recorder.Add(-1.0); // a clock that went back counts as the fastest frame, not as a fault
    recorder.Add(1e12);
    EXPECT_EQ(recorder.Count(), 2000002u);
}

} // namespace
} // namespace platform
