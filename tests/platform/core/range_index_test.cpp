/*
 * Compares the range index with a plain scan over random and awkward ranges. Build takes the
 * ranges, At answers for one point and Meeting for a span, and both give item numbers as
 * candidates. The index may return too many items but must not miss one, so the checks go one way:
 * what the scan finds has to be among the candidates.
 */
#include "platform/core/range_index.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

using Range = platform::RangeIndex::Range;
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// Strictly ascending: the search looks for a neighbour pair where the first is greater or equal,
// so {1, 1} fails as well as {2, 1}. An empty list passes.
bool Ascending(const std::vector<std::uint32_t>& items) {
    return std::adjacent_find(items.begin(), items.end(), std::greater_equal<>()) == items.end();
}

// Every item that reaches a point or range must be among the candidates, which come in item order.
TEST(RangeIndex, CandidatesHoldEveryItemThatReachesInItemOrder) {
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(5);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<Range> ranges;
        for (int i = 0; i < 200; ++i) {
            const float start = uniform(-50, 300);
            const float kind = uniform(0, 1);
            // About one range in twenty is far longer than the rest, so the index has to cope with
            // long and short items together.
            const float length = kind < 0.05f ? uniform(100, 400) : uniform(0, 6);
            ranges.push_back({start, start + length});
        }
        ranges.push_back({-INF, 0.0f});
        ranges.push_back({250.0f, INF});
        ranges.push_back({-INF, INF});
        ranges.push_back({5.0f, 5.0f});
        ranges.push_back({NOT_A_NUMBER, 10.0f});
        ranges.push_back({10.0f, 2.0f}); // the wrong way round: a box test may still meet it
        // Item numbers are positions after this shuffle, so the special ranges do not sit together
        // at the end.
        std::shuffle(ranges.begin(), ranges.end(), random);
        platform::RangeIndex index;
        index.Build(ranges);

        std::vector<float> points{-1e9f, -INF, INF, 5.0f, 0.0f, 250.0f};
        for (const Range& r : ranges)
            points.insert(points.end(), {r.Min, r.Max}); // exact ends
        for (int i = 0; i < 300; ++i)
            points.push_back(uniform(-100, 800));
        // Shared by all queries of the trial, so Meeting has to replace the old contents and not
        // append to them.
        std::vector<std::uint32_t> found;
        for (float z : points) {
            const auto at = index.At(z);
            const std::vector<std::uint32_t> candidates(at.begin(), at.end());
            EXPECT_TRUE(Ascending(candidates));
            // May lie on either side of z, so Meeting gets its two ends in both orders.
            const float other = z + uniform(-20, 20);
            index.Meeting(other, z, found);
            EXPECT_TRUE(Ascending(found));
            for (std::uint32_t i = 0; i < ranges.size(); ++i) {
                const Range& r = ranges[i];
                if (r.Min <= z && z <= r.Max)
                    EXPECT_TRUE(std::binary_search(candidates.begin(), candidates.end(), i))
                        << "item " << i << " [" << r.Min << ", " << r.Max << "] at " << z;
                // The broad phase's box test, whichever way round either range is.
                if (r.Min <= std::max(z, other) && std::min(z, other) <= r.Max)
                    EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i))
                        << "item " << i << " [" << r.Min << ", " << r.Max << "] meeting " << z << ".."
                        << other;
            }
        }
    }
}

TEST(RangeIndex, NothingIndexedOrAskedForNothingGivesNothing) {
    platform::RangeIndex index;
    EXPECT_TRUE(index.At(0.0f).empty());
    const std::vector<Range> unreachable{{NOT_A_NUMBER, 1.0f}, {3.0f, NOT_A_NUMBER}};
    index.Build(unreachable);
    EXPECT_TRUE(index.At(2.0f).empty());
    const std::vector<Range> one{{0.0f, 1.0f}};
    index.Build(one);
    EXPECT_TRUE(index.At(NOT_A_NUMBER).empty());
    // Starts with an entry to show that a query that meets nothing still empties the list.
    std::vector<std::uint32_t> found{7};
    index.Meeting(NOT_A_NUMBER, 1.0f, found);
    EXPECT_TRUE(found.empty());
    index.Clear();
    EXPECT_TRUE(index.At(0.5f).empty());
}

} // namespace
