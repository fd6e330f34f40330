/*
 * Checks how a list of level addresses turns a level number into an address. Numbers below the
 * list's length give the authored order; past it, the overfill strategy loops, draws at random or
 * walks a shuffle of the entries from the shuffle start on. Init must come after the list,
 * strategy and start are set, as it settles the start and builds the shuffle from the store and
 * generator. The shuffled strategy writes its position and entry to the store on each lookup past
 * the first pass, and a later Init picks them up from there.
 */
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "levels/collection/collection_types.h"
#include "levels/collection/levels_collection.h"
#include "platform/data/asset_database.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/random/random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using Modules::LevelSpawner::LevelsCollection;
using Modules::LevelSpawner::OverfillStrategy;

namespace {

// The shuffle's position and the entry it handed out, both stored relative to the shuffle start
// rather than to the whole list.
const std::string LAST_ID = "M_QZ_SHUFFLE_last_id_value_levels_collection_a";
const std::string LAST_VALUE = "M_QZ_SHUFFLE_last_value_levels_collection_a";

// Gives "levels/L0", "levels/L1" and so on. The addresses are all different, so an address
// identifies its index.
std::vector<std::string> Addresses(int count) {
    std::vector<std::string> levels;
    for (int i = 0; i < count; ++i)
        levels.push_back("levels/L" + std::to_string(i));
    return levels;
}

// Gives -1 for an address outside the list, so a test can tell a foreign address from entry 0.
int IndexOf(const LevelsCollection& collection, const std::string& address) {
    const auto it = std::find(collection.Levels.begin(), collection.Levels.end(), address);
    return it == collection.Levels.end() ? -1 : static_cast<int>(it - collection.Levels.begin());
}

// A collection initialised against its own store and generator, as the level spawner sets one up.
struct Fixture {
    // Strategy, start and list are set before Init, because Init compares the start with the
    // list's length and sizes the shuffle from both.
    Fixture(OverfillStrategy strategy, int length, int32_t shuffleStartId, uint64_t seed = 5) : random(seed) {
        collection.SetOverfillStrategy(strategy);
        collection.SetShuffleStartId(shuffleStartId);
        collection.Levels = Addresses(length);
        collection.Init(prefs, random);
    }
    // Store and generator are declared before the collection and so outlive it: lookups after Init
    // still draw from one and write to the other.
    platform::MemoryPreferenceStore prefs;
    platform::Random random;
    LevelsCollection collection;
};

const char* StrategyName(OverfillStrategy strategy) {
    switch (strategy) {
    case OverfillStrategy::Loop:
        return "Loop";
    case OverfillStrategy::PureRandom:
        return "PureRandom";
    case OverfillStrategy::Shuffled:
        return "Shuffled";
    }
    return "?";
}

} // namespace

// Below the list's length neither strategy nor start matters, and the store isn't touched. Starts
// 2 and 4 lie inside the list and 9 lies past it, so a start that leaked into the first pass would
// show.
TEST(LevelsCollection, FirstPassPlaysTheAuthoredOrderAndStoresNothing) {
    for (OverfillStrategy strategy :
         {OverfillStrategy::Loop, OverfillStrategy::PureRandom, OverfillStrategy::Shuffled}) {
        for (int32_t start : {0, 2, 4, 9}) {
            Fixture f(strategy, 5, start);
            for (int32_t id = 0; id < 5; ++id)
                EXPECT_EQ(f.collection.Get(id), f.collection.Levels[id])
                    << StrategyName(strategy) << " start " << start;
            EXPECT_FALSE(f.prefs.HasKey(LAST_ID)) << StrategyName(strategy);
            EXPECT_FALSE(f.prefs.HasKey(LAST_VALUE)) << StrategyName(strategy);
            EXPECT_EQ(f.prefs.SaveCount(), 0) << StrategyName(strategy);
        }
    }
}

// The amount is the length minus the start: with three levels, start 2 leaves one entry to
// shuffle. Starts 3 and 7 would leave none or a negative number, so they become 0 and all three
// entries are shuffled.
TEST(LevelsCollection, InitResetsAShuffleStartAtOrPastTheEnd) {
    struct Case {
        int32_t start, expectedStart, expectedAmount;
    };
    for (Case c : {Case{0, 0, 3}, Case{2, 2, 1}, Case{3, 0, 3}, Case{7, 0, 3}}) {
        Fixture f(OverfillStrategy::Shuffled, 3, c.start);
        EXPECT_EQ(f.collection.ShuffleStartId(), c.expectedStart) << "start " << c.start;
        ASSERT_NE(f.collection.GetRandomIDShuffle(), nullptr);
        EXPECT_EQ(f.collection.GetRandomIDShuffle()->Amount(), c.expectedAmount) << "start " << c.start;
    }
}

// Looping takes the level number modulo the length: of three levels, number 7 gives index 1 for
// every start tried.
TEST(LevelsCollection, LoopStartsAgainAtTheFirstEntryWhateverTheShuffleStart) {
    for (int32_t start : {0, 1, 2, 3}) {
        Fixture f(OverfillStrategy::Loop, 3, start);
        for (int32_t id = 3; id < 12; ++id)
            EXPECT_EQ(f.collection.Get(id), f.collection.Levels[id % 3]) << "id " << id << " start " << start;
        EXPECT_FALSE(f.prefs.HasKey(LAST_ID));
        EXPECT_EQ(f.prefs.SaveCount(), 0);
    }
}

TEST(LevelsCollection, LoopNeverWritesTheShuffleKeysButInitStillReadsThem) {
    platform::MemoryPreferenceStore prefs;
    // Position 4 in a shuffle of three entries is slot 4 % 3 = 1, so Init must put the stored
    // entry 1 into slot 1 and take 4 as the current position.
    prefs.SetInt(LAST_ID, 4);
    prefs.SetInt(LAST_VALUE, 1);
    platform::Random random(1);
    LevelsCollection collection;
    collection.Levels = Addresses(3);
    collection.Init(prefs, random);
    EXPECT_EQ(collection.GetRandomIDShuffle()->Current, 4);
    EXPECT_EQ(collection.GetRandomIDShuffle()->IDS[1], 1);
    for (int32_t id = 0; id < 9; ++id)
        collection.Get(id);
    EXPECT_EQ(prefs.GetInt(LAST_ID), 4);
    EXPECT_EQ(prefs.GetInt(LAST_VALUE), 1);
    // SetInt alone does not count as a save, so the two values written above leave the count at
    // zero.
    EXPECT_EQ(prefs.SaveCount(), 0);
}

// The shuffle works on positions, which are the level number minus the start. With length 5 and
// start 2, level 5 is position 3, a multiple of the amount 3, so it opens a cycle; levels 5-7 and
// 8-10 are the first two.
TEST(LevelsCollection, ShuffledHandsOutEachEntryFromTheShuffleStartOncePerCycle) {
    struct Case {
        int length;
        int32_t start, amount;
    };
    // In the case of length 3 and start 3 the start falls back to 0, so all three entries take
    // part. Length 6 with start 5 leaves a cycle of one.
    for (Case c : {Case{5, 2, 3}, Case{4, 0, 4}, Case{3, 3, 3}, Case{6, 5, 1}, Case{1, 0, 1}}) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            Fixture f(OverfillStrategy::Shuffled, c.length, c.start, seed);
            // Read back from the collection because Init may have reset it; the start passed in
            // would give an empty range for length 3.
            const int32_t start = f.collection.ShuffleStartId();
            // A multiset also counts repeats, so an entry handed out twice in a cycle fails the
            // comparison.
            std::multiset<std::string> expected(f.collection.Levels.begin() + start,
                                                f.collection.Levels.end());
            ASSERT_EQ(static_cast<int32_t>(expected.size()), c.amount);
            // Past the first pass, level number `length` is always the first of a cycle.
            for (int cycle = 0; cycle < 6; ++cycle) {
                std::multiset<std::string> handedOut;
                for (int32_t k = 0; k < c.amount; ++k)
                    handedOut.insert(f.collection.Get(c.length + cycle * c.amount + k));
                EXPECT_EQ(handedOut, expected)
                    << "length " << c.length << " start " << c.start << " cycle " << cycle;
            }
        }
    }
}

// Level 5 is stored as position 3, and "levels/L4" as entry 2, since both count from the shuffle
// start 2. The default of -1 shows a key that was never written. Level 8 comes twice because a
// replay is saved as well.
TEST(LevelsCollection, ShuffledStoresThePositionAndTheEntryHandedOut) {
    Fixture f(OverfillStrategy::Shuffled, 5, 2);
    int saves = 0;
    for (int32_t id : {5, 6, 7, 8, 8, 12}) {
        const std::string address = f.collection.Get(id);
        ++saves;
        EXPECT_EQ(f.prefs.GetInt(LAST_ID, -1), id - 2) << "id " << id;
        EXPECT_EQ(f.prefs.GetInt(LAST_VALUE, -1), IndexOf(f.collection, address) - 2) << "id " << id;
        EXPECT_EQ(f.prefs.SaveCount(), saves);
    }
}

TEST(LevelsCollection, ShuffledReplaysTheSameLevelAlsoAcrossARestart) {
    // Level numbers of a collection of 5 with shuffle start 2 (cycles of 3 from level number 5).
    for (int32_t replayed : {5, 6, 7, 8, 10, 14}) {
        platform::MemoryPreferenceStore prefs;
        std::string first;
        {
            platform::Random random(17);
            LevelsCollection collection;
            collection.SetOverfillStrategy(OverfillStrategy::Shuffled);
            collection.SetShuffleStartId(2);
            collection.Levels = Addresses(5);
            collection.Init(prefs, random);
            for (int32_t id = 0; id < replayed; ++id)
                collection.Get(id);
            first = collection.Get(replayed);
            const int saves = prefs.SaveCount();
            // A copy keeps the state before the replay. If the next number of both is the same,
            // the replay took no draws.
            platform::Random untouched = random;
            EXPECT_EQ(collection.Get(replayed), first) << "replayed " << replayed;
            EXPECT_EQ(random.NextUInt(), untouched.NextUInt()) << "a replay must not reshuffle";
            EXPECT_EQ(prefs.SaveCount(), saves + 1) << "a replay is stored too";
        }
        // A new run from the same store, with a generator in another state.
        platform::Random random(1234);
        // The new generator would give an order of its own, so the match below has to come from
        // the stored position and entry.
        LevelsCollection restarted;
        restarted.SetOverfillStrategy(OverfillStrategy::Shuffled);
        restarted.SetShuffleStartId(2);
        restarted.Levels = Addresses(5);
        restarted.Init(prefs, random);
        EXPECT_EQ(restarted.Get(replayed), first) << "replayed " << replayed;
        // Just the replayed entry is carried over a restart; the rest of the order is drawn anew.
        // For the next level the test can therefore ask no more than that it comes from the
        // shuffled part, index 2 or higher.
        EXPECT_GE(IndexOf(restarted, restarted.Get(replayed + 1)), 2);
    }
}

// Four levels with start 3 leave a shuffle of one entry: entry 0 plus start 3 is index 3 for each
// level number, and every one is the opening of a new cycle.
TEST(LevelsCollection, ShuffledWithOneEntryInTheShuffleAlwaysGivesTheLastLevel) {
    Fixture f(OverfillStrategy::Shuffled, 4, 3);
    for (int32_t id = 4; id < 20; ++id)
        EXPECT_EQ(f.collection.Get(id), "levels/L3") << "id " << id;
}

TEST(LevelsCollection, PureRandomDrawsOverTheWholeListAndStoresNothing) {
    Fixture f(OverfillStrategy::PureRandom, 4, 2);
    std::map<std::string, int> counts;
    std::set<std::string> forOneLevelNumber;
    for (int i = 0; i < 400; ++i) {
        // Runs through level numbers 4 to 10, all past the first pass of four.
        const std::string address = f.collection.Get(4 + i % 7);
        ASSERT_NE(IndexOf(f.collection, address), -1) << address;
        ++counts[address];
        // Level 9 is asked for again on each round. More than one address in this set means that
        // the draw does not depend on the level number.
        forOneLevelNumber.insert(f.collection.Get(9));
    }
    // The shuffle start does not limit the draw; the same level number can give different levels.
    EXPECT_EQ(counts.size(), 4u);
    EXPECT_GT(forOneLevelNumber.size(), 1u);
    EXPECT_FALSE(f.prefs.HasKey(LAST_ID));
    EXPECT_EQ(f.prefs.SaveCount(), 0);

    // GetRandom takes no level number and must also reach the whole list, entries before the
    // shuffle start included.
    std::set<std::string> random;
    for (int i = 0; i < 200; ++i)
        random.insert(f.collection.GetRandom());
    EXPECT_EQ(random.size(), 4u);
}

TEST(LevelsCollection, InitRejectsAnEmptyListNamingTheAsset) {
    testing_support::HeadlessEngine engine;
    struct Case {
        const char* what;
        LevelsCollection* collection;
        std::string expectedInMessage;
    };
    LevelsCollection named;
    named.SetName("MainLevels");
    // The database owns the collection and returns it as a more general type; the cast holds
    // because the object added is a LevelsCollection. The reference is good as long as the engine
    // lives.
    auto& stored = static_cast<LevelsCollection&>(
        engine->Assets().Add("levels/main_collection.json", std::make_unique<LevelsCollection>()));
    for (const Case& c : {Case{"named in code", &named, "MainLevels"},
                          Case{"from the asset database", &stored, "levels/main_collection.json"}}) {
        try {
            c.collection->Init(engine.Get());
            // Reached if Init did not throw, which is a failure of its own: the catch block would
            // otherwise simply be skipped.
            ADD_FAILURE() << c.what << ": an empty list was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.expectedInMessage), std::string::npos)
                << c.what << ": " << error.what();
        }
        // A refused Init must not leave a half-built shuffle behind.
        EXPECT_EQ(c.collection->GetRandomIDShuffle(), nullptr) << c.what;
    }
}

// Level 1 of two comes straight from the list, so it works without Init. Level 2 needs the shuffle
// or the generator, depending on the strategy, and has to end in an error instead of a lookup
// without them.
TEST(LevelsCollection, LookupsThatNeedInitRefuseBeforeIt) {
    LevelsCollection collection;
    collection.Levels = Addresses(2);
    collection.SetOverfillStrategy(OverfillStrategy::Shuffled);
    EXPECT_EQ(collection.Get(1), "levels/L1");
    EXPECT_THROW(collection.Get(2), std::logic_error);
    collection.SetOverfillStrategy(OverfillStrategy::PureRandom);
    EXPECT_THROW(collection.Get(2), std::logic_error);
    EXPECT_THROW(collection.GetRandom(), std::logic_error);
}

TEST(LevelsCollection, LoadsFromADataFileWithStrategyNames) {
    testing_support::TempDir dir;
    dir.Write("assets/levels/main.json", R"({"type": "LevelsCollection", "fields": {
        "_overfillStrategy": "Shuffled", "_shuffleStartId": 1,
        "Levels": ["levels/meadow", "levels/lake", "levels/cliffs"]}})");
    testing_support::HeadlessEngine engine(platform::EngineConfig{dir.Str(), {}});
    // The type has to be registered before the load, which finds it by the "type" name in the
    // file. The path given to Load is relative to the assets folder.
    Modules::LevelSpawner::RegisterCollectionTypes(engine->Types());
    auto& collection = engine->Assets().Load<LevelsCollection>("levels/main.json");
    EXPECT_EQ(collection.GetOverfillStrategy(), OverfillStrategy::Shuffled);
    EXPECT_EQ(collection.ShuffleStartId(), 1);
    EXPECT_EQ(collection.Levels, (std::vector<std::string>{"levels/meadow", "levels/lake", "levels/cliffs"}));

    collection.Init(engine.Get());
    // Start 1 keeps index 0, the meadow, out of the shuffle. Level 3 becomes position 3 - 1 = 2,
    // which is the value stored under the position key.
    EXPECT_NE(collection.Get(3), "levels/meadow");
    EXPECT_TRUE(engine->Prefs().HasKey(LAST_ID));
    EXPECT_EQ(engine->Prefs().GetInt(LAST_ID), 2);
}
