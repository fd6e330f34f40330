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

} // namespace
} // namespace platform
