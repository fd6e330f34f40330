/*
 * Checks the shuffle underneath the level lists: the exact draws, when it reshuffles, and what it
 * stores and restores. The constructor shuffles the entries 0 to amount - 1 and then puts a stored
 * entry back at its position if the stored pair is usable. Get takes a position, reshuffles if
 * that position opens a new cycle and isn't the current one, then stores position and entry and
 * saves. Expected orders are worked out on a copy of the generator, so they must be computed
 * before the shuffle makes its own draws.
 */
#include "levels/collection/random_id_shuffle.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/random/random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

using Modules::LevelSpawner::RandomIDShuffle;

namespace {

// The save key passed to the constructor; the two names below are a fixed prefix followed by this
// key.
const std::string KEY = "levels_collection_a";
const std::string LAST_ID = "M_QZ_SHUFFLE_last_id_value_levels_collection_a";
const std::string LAST_VALUE = "M_QZ_SHUFFLE_last_value_levels_collection_a";

// The game's shuffle from its rules, run on a copy of the generator so it sees the same draws: each
// position in turn swaps with one drawn over the whole array, then the seam swap.
std::vector<int32_t> ExpectedShuffle(std::vector<int32_t> ids, platform::Random random) {
    const int32_t n = static_cast<int32_t>(ids.size());
    // Taken before any swap, because the seam rule is about the entry that closed the old order.
    const int32_t last = ids[n - 1];
    // One draw per position, each over the full range. Drawing from i upwards would also give a
    // permutation, but a different one for the same seed.
    for (int32_t i = 0; i < n; ++i)
        std::swap(ids[i], ids[random.Range(0, n)]);
    // If the old order closed with 2 and the new one is 2, 0, 1, the ends swap to 1, 0, 2, so the
    // same entry is not played twice in a row. With a single entry the swap changes nothing.
    if (ids[0] == last)
        std::swap(ids[0], ids[n - 1]);
    return ids;
}

// The order 0, 1, 2 and so on that the constructor starts from before its first shuffle.
std::vector<int32_t> Iota(int32_t n) {
    std::vector<int32_t> ids(n);
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

// The temporary list lives until the whole expression has been evaluated, so its iterator stays
// valid during the comparison. It has the same size as ids, which this form of is_permutation
// requires.
bool IsPermutation(const std::vector<int32_t>& ids) {
    return std::is_permutation(ids.begin(), ids.end(), Iota(static_cast<int32_t>(ids.size())).begin());
}

} // namespace

TEST(RandomIDShuffle, DrawsEveryPositionOverTheWholeArrayThenAppliesTheSeamSwap) {
    int seamSwaps = 0;
    for (int32_t amount : {1, 2, 3, 5, 8}) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            platform::MemoryPreferenceStore prefs;
            platform::Random random(seed);
            // The constructor shuffles too, seam rule included, so a new object already holds a
            // drawn order and not 0, 1, 2.
            const std::vector<int32_t> expectedFirst = ExpectedShuffle(Iota(amount), random);
            RandomIDShuffle shuffle(KEY, amount, prefs, random);
            ASSERT_EQ(shuffle.IDS, expectedFirst) << "amount " << amount << " seed " << seed;

            const std::vector<int32_t> before = shuffle.IDS;
            const std::vector<int32_t> expected = ExpectedShuffle(before, random);
            platform::Random unswapped = random;
            // The same draws without the seam swap. Where this differs from the expected order,
            // the seam rule took effect, and the round is counted.
            std::vector<int32_t> plain = before;
            for (int32_t i = 0; i < amount; ++i)
                std::swap(plain[i], plain[unswapped.Range(0, amount)]);
            seamSwaps += amount > 1 && plain != expected;

            shuffle.Shuffle();
            ASSERT_EQ(shuffle.IDS, expected) << "amount " << amount << " seed " << seed;
        }
    }
    // Some seeds must have hit the seam swap, or the comparison above never exercised it.
    EXPECT_GT(seamSwaps, 0);
}

TEST(RandomIDShuffle, NewCycleNeverOpensWithTheEntryThatClosedThePreviousArray) {
    // Starts at 2, since with one entry each cycle has to open with the entry that closed the
    // last.
    for (int32_t amount : {2, 3, 4, 6}) {
        platform::MemoryPreferenceStore prefs;
        platform::Random random(99);
        RandomIDShuffle shuffle(KEY, amount, prefs, random);
        for (int round = 0; round < 300; ++round) {
            const int32_t last = shuffle.IDS.back();
            shuffle.Shuffle();
            ASSERT_TRUE(IsPermutation(shuffle.IDS));
            ASSERT_NE(shuffle.IDS.front(), last) << "amount " << amount << " round " << round;
        }
    }
}

TEST(RandomIDShuffle, FreshInstallWritesNothingUntilGetAndReshufflesAtTheFirstCycleStart) {
    platform::MemoryPreferenceStore prefs;
    platform::Random random(7);
    RandomIDShuffle shuffle(KEY, 4, prefs, random);
    EXPECT_FALSE(prefs.HasKey(LAST_ID));
    EXPECT_FALSE(prefs.HasKey(LAST_VALUE));
    EXPECT_EQ(prefs.SaveCount(), 0);
    EXPECT_EQ(shuffle.Current, 0);

    // Position 4 opens a cycle and differs from Current = 0: the constructor's order is replaced,
    // and its seam rule looks at the constructor's final entry.
    const std::vector<int32_t> constructed = shuffle.IDS;
    // Worked out before Get, which moves the generator on.
    const std::vector<int32_t> expected = ExpectedShuffle(constructed, random);
    const int32_t value = shuffle.Get(4);
    EXPECT_EQ(shuffle.IDS, expected);
    EXPECT_NE(shuffle.IDS.front(), constructed.back());
    EXPECT_EQ(value, shuffle.IDS[0]);
}

TEST(RandomIDShuffle, ReshufflesOnlyWhenANewCycleBegins) {
    struct Step {
        int32_t id;
        bool reshuffles;
    };
    platform::MemoryPreferenceStore prefs;
    platform::Random random(3);
    RandomIDShuffle shuffle(KEY, 3, prefs, random);
    // A step reshuffles when its position is a multiple of 3 and differs from the current
    // position. Going from 7 to 12 skips the openings at 9 and still draws just once, as skipped
    // cycles are not made up for.
    const Step steps[] = {
        {0, false},                                    // equals Current at construction
        {3, true},  {3, false},                        // a replayed level keeps its entry
        {4, false}, {5, false}, {6, true}, {4, false}, // going back into a cycle draws nothing
        {6, true},                                     // 6 differs from Current = 4 and opens a cycle
        {7, false}, {12, true},
    };
    for (const Step& step : steps) {
        // A reshuffle may give the same order again, so it is told apart by the draws it takes.
        platform::Random untouched = random;
        // Either way this is computed before Get: the expected shuffle needs the order and the
        // generator as they are now.
        const std::vector<int32_t> expected =
            step.reshuffles ? ExpectedShuffle(shuffle.IDS, random) : shuffle.IDS;
        const int32_t value = shuffle.Get(step.id);
        EXPECT_EQ(shuffle.IDS, expected) << "id " << step.id;
        // Compared on copies, so the check itself takes no number from the generator the next
        // steps depend on.
        platform::Random now = random;
        EXPECT_EQ(now.NextUInt() != untouched.NextUInt(), step.reshuffles) << "id " << step.id;
        EXPECT_EQ(shuffle.Current, step.id);
        EXPECT_EQ(value, shuffle.IDS[step.id % 3]);
    }
}

// Repeats, jumps and a step back to 2 are all stored, so the store holds the latest position and
// not the highest. Two save keys are tried, and each must leave the other's values untouched,
// since both lists can share one store.
TEST(RandomIDShuffle, EveryGetStoresPositionAndEntryUnderItsOwnKeysAndFlushes) {
    for (const std::string saveKey : {"levels_collection_a", "levels_collection_s"}) {
        const std::string other =
            saveKey == "levels_collection_a" ? "levels_collection_s" : "levels_collection_a";
        platform::MemoryPreferenceStore prefs;
        platform::Random random(11);
        RandomIDShuffle shuffle(saveKey, 5, prefs, random);
        int saves = 0;
        for (int32_t id : {5, 5, 6, 9, 10, 2}) {
            const int32_t value = shuffle.Get(id);
            ++saves;
            EXPECT_EQ(prefs.GetInt("M_QZ_SHUFFLE_last_id_value_" + saveKey, -1), id);
            EXPECT_EQ(prefs.GetInt("M_QZ_SHUFFLE_last_value_" + saveKey, -1), value);
            EXPECT_EQ(prefs.SaveCount(), saves);
        }
        EXPECT_FALSE(prefs.HasKey("M_QZ_SHUFFLE_last_id_value_" + other));
        EXPECT_FALSE(prefs.HasKey("M_QZ_SHUFFLE_last_value_" + other));
    }
}

// A restore needs both values, a position of at least 0 and an entry from 0 to amount - 1. If one
// of these fails, the fresh order stays and the current position is 0.
TEST(RandomIDShuffle, RestoresTheStoredEntryAtItsPositionOrKeepsAFreshOrder) {
    struct Case {
        const char* what;
        bool storeId, storeValue;
        // The position stored under the first key, the entry stored under the second, and the
        // number of entries in the new shuffle.
        int32_t a, b, amount;
        bool restored;
    };
    const Case cases[] = {
        {"position in the first slot", true, true, 3, 2, 3, true},
        {"position mid-cycle", true, true, 7, 0, 3, true},
        {"single entry", true, true, 9, 0, 1, true},
        {"entry not below amount (list got shorter)", true, true, 5, 3, 3, false},
        {"negative entry", true, true, 5, -1, 3, false},
        {"negative position", true, true, -2, 1, 3, false},
        {"only the position stored", true, false, 4, 1, 3, false},
        {"only the entry stored", false, true, 4, 1, 3, false},
    };
    for (const Case& c : cases) {
        platform::MemoryPreferenceStore prefs;
        if (c.storeId)
            prefs.SetInt(LAST_ID, c.a);
        if (c.storeValue)
            prefs.SetInt(LAST_VALUE, c.b);
        platform::Random random(21);
        // The fresh order is drawn in each case, restored or not, so the draws are the same and
        // just the swap below tells them apart.
        std::vector<int32_t> expected = ExpectedShuffle(Iota(c.amount), random);
        if (c.restored) {
            const auto found = std::find(expected.begin(), expected.end(), c.b);
            // Position 7 with three entries is slot 7 % 3 = 1, so entry 0 changes places with
            // whatever is in slot 1. Swapping rather than overwriting keeps every entry in the
            // order exactly once.
            std::iter_swap(found, expected.begin() + c.a % c.amount);
        }
        RandomIDShuffle shuffle(KEY, c.amount, prefs, random);
        EXPECT_EQ(shuffle.IDS, expected) << c.what;
        EXPECT_EQ(shuffle.Current, c.restored ? c.a : 0) << c.what;
        if (c.restored) {
            // The restored position is Current, so asking for it again draws nothing.
            EXPECT_EQ(shuffle.Get(c.a), c.b) << c.what;
        }
    }
}

// An amount of 0 or less leaves no entry to hand out and no cycle length to divide by. The message
// has to contain the save key, which tells the reader which list is empty.
TEST(RandomIDShuffle, RejectsAnEmptyRangeNamingItsSaveKey) {
    platform::MemoryPreferenceStore prefs;
    platform::Random random;
    for (int32_t amount : {0, -3}) {
        try {
            RandomIDShuffle shuffle("levels_collection_s", amount, prefs, random);
            ADD_FAILURE() << "amount " << amount << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("levels_collection_s"), std::string::npos);
        }
    }
}
