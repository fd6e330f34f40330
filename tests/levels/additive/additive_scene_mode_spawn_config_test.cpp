/*
 * Checks a scene list's text form, its order of play and its errors. The names, and a shuffle
 * start meant for normal play, have to be in place before Init, which ties the config to a
 * preference store and a generator. Level numbers below the list's length read the names in order;
 * higher ones go through a shuffle of the names from the shuffle start on, cycle after cycle.
 * Stores live in memory and generators have fixed seeds, so results repeat and nothing carries
 * over between tests.
 */
#include "levels/additive/additive_scene_mode_spawn_config.h"
#include "levels/collection/levels_collection.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/random/random.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

using Modules::LevelSpawner::AdditiveSceneModeSpawnConfig;

using Names = std::vector<std::string>;

// The separator also follows the last name, so a single name gives "level_a;" and an empty list
// gives no text at all. Reading the text back therefore meets an empty last piece, which the
// parser has to drop.
TEST(AdditiveSceneModeSpawnConfig, ToConfigStringEndsEveryNameWithTheSeparator) {
    const std::pair<Names, std::string> cases[] = {
        {{}, ""},
        {{"level_a"}, "level_a;"},
        {{"level_a", "level_b"}, "level_a;level_b;"},
    };
    for (const auto& [names, text] : cases) {
        AdditiveSceneModeSpawnConfig config;
        config.SceneNames = names;
        EXPECT_EQ(config.ToConfigString(), text);
    }
}

// Parsed names replace the old list instead of being added to it. When no piece is left after
// trimming, the old list stays, so blank text can't leave the config without scenes. Three old
// names against two new ones would show any leftover.
TEST(AdditiveSceneModeSpawnConfig, ApplyConfigFromStringKeepsTheTrimmedNonEmptyPieces) {
    const Names before = {"old_a", "old_b", "old_c"};
    const std::pair<std::string, Names> cases[] = {
        {"  level_a ; ;\tlevel_b\n", {"level_a", "level_b"}},
        {"level_a;level_b;", {"level_a", "level_b"}},
        {"solo", {"solo"}},
        {"level_a;\v\f ;\r\nlevel_b", {"level_a", "level_b"}}, // every kind of white space
        {";;;", before},
        {" ; \t ;", before},
        {"", before},
    };
    for (const auto& [text, expected] : cases) {
        AdditiveSceneModeSpawnConfig config;
        config.SceneNames = before;
        config.ApplyConfigFromString(text);
        EXPECT_EQ(config.SceneNames, expected) << '"' << text << '"';
    }
    AdditiveSceneModeSpawnConfig config;
    config.SceneNames = {"x", "y"};
    const std::string text = config.ToConfigString();
    config.SceneNames = before;
    config.ApplyConfigFromString(text);
    EXPECT_EQ(config.SceneNames, (Names{"x", "y"})) << "the two forms round-trip";
}

// With four names and start 2, the cycles past the first pass are levels 4-5, 6-7 and 8-9, each
// holding "c" and "d". Start 4 is past the last index, so it counts as 0 and the cycles are 4-7,
// 8-11 and 12-15 over all four names.
TEST(AdditiveSceneModeSpawnConfig, PlaysTheListOnceThenShufflesFromTheShuffleStart) {
    struct Case {
        int32_t shuffleStart;
        std::set<std::string> cycle; // what each cycle past the first pass holds
    };
    const Case cases[] = {
        {2, {"c", "d"}}, {4, {"a", "b", "c", "d"}}, // a start at or past the end counts from 0
    };
    for (const Case& c : cases) {
        platform::MemoryPreferenceStore prefs;
        platform::Random random(11);
        AdditiveSceneModeSpawnConfig config;
        config.SceneNames = {"a", "b", "c", "d"};
        config.SetShuffleStartId(c.shuffleStart);
        config.Init(prefs, random);
        for (int id = 0; id < 4; ++id)
            EXPECT_EQ(config.GetCurrentSceneIndex(id), config.SceneNames[id]) << "first pass";
        const int cycle = static_cast<int>(c.cycle.size());
        for (int start = 4; start < 4 + 3 * cycle; start += cycle) {
            // The order inside a cycle depends on the draws, so names are compared as a set. A
            // name handed out twice would leave another one missing, and the sets would differ.
            std::set<std::string> seen;
            for (int id = start; id < start + cycle; ++id)
                seen.insert(config.GetWithShuffle(id));
            EXPECT_EQ(seen, c.cycle) << c.shuffleStart << " from " << start;
        }
    }
    AdditiveSceneModeSpawnConfig empty;
    platform::MemoryPreferenceStore prefs;
    platform::Random random(1);
    // An empty list has nothing to shuffle, so Init refuses it.
    EXPECT_THROW(empty.Init(prefs, random), std::invalid_argument);
}

TEST(AdditiveSceneModeSpawnConfig, BadLookupsAreClearErrorsNotReadsOutsideTheList) {
    platform::MemoryPreferenceStore prefs;
    platform::Random random(3);
    AdditiveSceneModeSpawnConfig config;
    config.SceneNames = {"level_a", "level_b"};
    // Level 2 is the first one past a list of two, so it needs the shuffle that Init sets up.
    EXPECT_THROW(config.GetWithShuffle(2), std::logic_error) << "past the first pass before Init";
    config.Init(prefs, random);
    // A level number read from a damaged store, or a shuffle start authored below 0.
    EXPECT_THROW(config.GetWithShuffle(-1), std::out_of_range);
    // Set after Init, so Init has no chance to adjust it. The name's index is the shuffled entry
    // plus the start: entry 1 gives index 0, a valid name, while entry 0 gives -1 and must be
    // reported as out of range.
    config.SetShuffleStartId(-1);
    int errors = 0;
    for (int id = 2; id < 8; ++id) {
        try {
            const std::string name = config.GetWithShuffle(id);
            EXPECT_TRUE(name == "level_a" || name == "level_b") << id;
        } catch (const std::out_of_range&) {
            ++errors;
        }
    }
    EXPECT_GT(errors, 0) << "the entry that lands below 0 is reported";
}

TEST(AdditiveSceneModeSpawnConfig, PastTheFirstPassPicksAsTheLevelsCollectionDoes) {
    // Both modes play the same levels in the same order for the same store and generator.
    const Names names = {"l0", "l1", "l2", "l3", "l4"};
    // Each side has its own generator with the same seed, because draws taken by one side would
    // shift the other's order if they shared one.
    platform::MemoryPreferenceStore scenePrefs, collectionPrefs;
    platform::Random sceneRandom(9), collectionRandom(9);
    AdditiveSceneModeSpawnConfig config;
    config.SceneNames = names;
    config.SetShuffleStartId(2);
    config.Init(scenePrefs, sceneRandom);
    Modules::LevelSpawner::LevelsCollection collection;
    collection.SetOverfillStrategy(Modules::LevelSpawner::OverfillStrategy::Shuffled);
    collection.SetShuffleStartId(2);
    collection.Levels = names;
    collection.Init(collectionPrefs, collectionRandom);
    // Levels 0-4 are the first pass; 5-19 are five cycles of the three names from "l2" on, so
    // several reshuffles are compared too.
    for (int id = 0; id < 20; ++id)
        EXPECT_EQ(config.GetWithShuffle(id), collection.Get(id)) << id;
}

TEST(AdditiveSceneModeSpawnConfig, TheShuffleIsStoredUnderItsOwnKey) {
    platform::MemoryPreferenceStore prefs;
    platform::Random random(5);
    AdditiveSceneModeSpawnConfig config;
    config.SceneNames = {"a", "b", "c"};
    config.Init(prefs, random);
    // Level 4 lies past the three names of the first pass, so the lookup goes through the shuffle,
    // which writes both keys.
    config.GetWithShuffle(4);
    EXPECT_TRUE(prefs.HasKey("M_QZ_SHUFFLE_last_id_value_levels_collection_s"));
    EXPECT_TRUE(prefs.HasKey("M_QZ_SHUFFLE_last_value_levels_collection_s"));
}
