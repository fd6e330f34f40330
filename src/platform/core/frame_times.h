#pragma once
// The summary of frame times that the programs print (--stats, the web page's ?stats).
#include <algorithm>
#include <vector>

namespace platform {

struct FrameTimeSummary {
    double Median = 0.0;       // milliseconds
    double Percentile95 = 0.0; // milliseconds; 95 in 100 frames took no longer
};

// Zeros for no frames.
inline FrameTimeSummary SummarizeFrameTimes(std::vector<double> milliseconds) {
    if (milliseconds.empty())
        return {};
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t n = milliseconds.size();
    return {milliseconds[n / 2], milliseconds[std::min(n - 1, n * 95 / 100)]};
}

} // namespace platform
