/*
 * Pins down the seeded generator at two levels: the exact numbers a seed must give, and the bounds
 * and spread of what is made from them. Raw draws come first, since Value() and both forms of
 * Range() are expected to follow from the same bit sequence. Each test seeds its own generator
 * with a constant, so a failure repeats on the next run. Float ranges may return their upper
 * bound, integer ranges must not.
 */
#include "platform/random/random.h"

#include <array>
#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace platform {
namespace {

// Worked out independently of this code; a change here would change every seeded run and report.
TEST(RandomTest, SeedGivesTheSameNumbersEverywhere) {
    Random random; // the default seed, 0x5EED
    const std::array<uint32_t, 6> bits{0xc4ca4d58, 0x4550178c, 0x96dbbf6d,
                                       0xaaa01385, 0x8507936d, 0xb52ce539};
    for (uint32_t expected : bits)
        EXPECT_EQ(random.NextUInt(), expected);

    // Zero is a seed like another here: it must start its own fixed sequence.
    random.Seed(0);
    EXPECT_EQ(random.NextUInt(), 0xdec9045du);
    EXPECT_EQ(random.NextUInt(), 0x9a089d75u);

    random.Seed(0x5EED);
    // Value() uses up one draw: 0xc4ca4d58 without its low 8 bits is 12896845, and divided by
    // 16777215 that gives 0.76871.
    EXPECT_EQ(random.Value(), 0.7687119245529175f);
    EXPECT_EQ(random.Value(), 0.2707533538341522f);

    random.Seed(0x5EED);
    // Each pick matches the draw scaled to the span of 105, rounded down: 0xc4ca4d58 is 0.7687 of
    // 2^32, which gives 80, and -5 + 80 is 75.
    const std::array<int, 8> picks{75, 23, 56, 64, 49, 69, 52, 79};
    for (int expected : picks)
        EXPECT_EQ(random.Range(-5, 100), expected);
}

TEST(RandomTest, SeedRestartsTheSequence) {
    Random a(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 16; ++i)
        first.push_back(a.NextUInt());
    a.Seed(42);
    for (uint32_t expected : first)
        EXPECT_EQ(a.NextUInt(), expected);
    Random b(43);
    EXPECT_NE(b.NextUInt(), first[0]);
}

TEST(RandomTest, UnitFromBitsCoversBothEnds) {
    EXPECT_EQ(UnitFromBits(0), 0.0f);
    EXPECT_EQ(UnitFromBits(0xFF), 0.0f); // only the top 24 bits count
    EXPECT_EQ(UnitFromBits(0xFFFFFFFF), 1.0f);
    EXPECT_EQ(UnitFromBits(0xFFFFFF00), 1.0f);
    // The top 24 bits are 0xFFFFFE here, one step below the largest, so the result must not round
    // up to 1.
    EXPECT_LT(UnitFromBits(0xFFFFFEFF), 1.0f);
    EXPECT_FLOAT_EQ(UnitFromBits(0x80000000), 0.5f);
}

TEST(RandomTest, FloatRangesStayInsideTheirBounds) {
    struct Case {
        float Min, Max;
    };
    // Near 1e6 floats lie 0.0625 apart, so rounding can easily land on a bound; the reversed and
    // the zero-width range must hold as well.
    const Case cases[] = {{0.0f, 1.0f}, {-3.5f, 2.25f}, {1e6f, 1e6f + 1.0f}, {2.0f, -2.0f}, {7.0f, 7.0f}};
    Random random(7);
    for (const Case& c : cases) {
        const float lo = std::min(c.Min, c.Max), hi = std::max(c.Min, c.Max);
        for (int i = 0; i < 20000; ++i) {
            const float value = random.Range(c.Min, c.Max);
            ASSERT_GE(value, lo) << c.Min << ".." << c.Max;
            ASSERT_LE(value, hi) << c.Min << ".." << c.Max;
        }
    }
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(RandomTest, IntRangeExcludesMaxAndEmptyRangesGiveMin) {
    struct Case {
        int Min, Max;
    };
    const Case empty[] = {{5, 5}, {5, 3}, {INT_MAX, INT_MIN}, {0, -1}};
    Random random(11);
    for (const Case& c : empty)
        EXPECT_EQ(random.Range(c.Min, c.Max), c.Min) << c.Min << ".." << c.Max;

    // The span from INT_MIN to INT_MAX is 2^32 - 1, which overflows an int, and the ranges at
    // either end catch a sum that wraps.
    const Case ranges[] = {
        {0, 1}, {-3, 4}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    for (const Case& c : ranges) {
        for (int i = 0; i < 5000; ++i) {
            const int value = random.Range(c.Min, c.Max);
            ASSERT_GE(value, c.Min) << c.Min << ".." << c.Max;
            ASSERT_LT(value, c.Max) << c.Min << ".." << c.Max;
        }
    }
}

// A fixed seed makes this exact, not a matter of luck: a biased mapping (a plain modulo of a
// narrow value, an off-by-one) shows as a bucket far from the mean.
TEST(RandomTest, IntRangeHitsEveryValueEvenly) {
    Random random(2024);
    constexpr int DRAWS = 100000, BUCKETS = 10;
    std::array<int, BUCKETS> counts{};
    for (int i = 0; i < DRAWS; ++i)
        ++counts[static_cast<std::size_t>(random.Range(0, BUCKETS))];
    for (int count : counts) {
        // The mean is 10000 a bucket, so the counts must lie strictly between 9500 and 10500.
        EXPECT_GT(count, DRAWS / BUCKETS * 95 / 100);
        EXPECT_LT(count, DRAWS / BUCKETS * 105 / 100);
    }
}

} // namespace
} // namespace platform
