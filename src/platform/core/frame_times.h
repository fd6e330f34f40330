#pragma once
// The summary of frame times that the programs print (--stats, the web page's ?stats).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// Frame times over a run of any length in a fixed amount of memory: counts in buckets 1% wide
// from 1 microsecond to 100 seconds, so the median and the 95th percentile it gives are within 1%
// of the exact ones. One recorder per thing timed (a whole frame, one phase of it).
class FrameTimeRecorder {
public:
    void Add(double milliseconds) {
        ++_buckets[Bucket(milliseconds)];
        ++_count;
    }
    std::uint64_t Count() const { return _count; }
    // Zeros for no frames.
    FrameTimeSummary Summary() const {
        if (_count == 0)
            return {};
        return {Value(_count / 2), Value(std::min(_count - 1, _count * 95 / 100))};
    }

private:
    static constexpr double LOWEST = 0.001; // milliseconds
    static constexpr double STEP = 1.01;
    static constexpr std::size_t BUCKETS = 1852; // LOWEST * STEP^BUCKETS is past 100 seconds

    static std::size_t Bucket(double milliseconds) {
        if (!(milliseconds > LOWEST)) // NaN too
            return 0;
        const double index = std::log(milliseconds / LOWEST) / std::log(STEP);
        return index >= BUCKETS - 1 ? BUCKETS - 1 : static_cast<std::size_t>(index);
    }
    // The middle of the bucket that holds the frame of this rank (from 0, fastest first).
    double Value(std::uint64_t rank) const {
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < BUCKETS; ++i) {
            seen += _buckets[i];
            if (seen > rank)
                return LOWEST * std::pow(STEP, static_cast<double>(i) + 0.5);
        }
        return 0.0;
    }

    std::array<std::uint32_t, BUCKETS> _buckets{};
    std::uint64_t _count = 0;
};

} // namespace platform
