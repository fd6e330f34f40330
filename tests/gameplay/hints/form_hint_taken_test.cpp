// The hint's memory: once the player takes a form after its hint, that kind of ground is stored as
// known and, outside the first level, not hinted again, in this run or the next.
#include "flow/progress/progression_info.h"
#include "gameplay/actors/race_world.h"
#include "gameplay/hints/form_hint_system.h"
#include "platform/prefs/memory_preference_store.h"

#include <gtest/gtest.h>

using namespace race_test;

TEST(FormHint, ATakenHintIsStoredAndSavedAtOnceAndNotShownAgainAfterTheFirstLevel) {
    Modules::PlayerLevel::ProgressionInfo::CurrentLevel = 1;
    RaceWorld race;
    auto& store = static_cast<platform::MemoryPreferenceStore&>(race.Engine->Prefs());
    race.Segment(TerrainType::Running, 0.0f, 10.0f);
    race.Segment(TerrainType::Water, 10.0f, 30.0f);
    const Racer player = race.AddRacer("Player", TerrainType::Running, {0.0f, 0.0f, 6.0f});
    race.CaptureReport();
    race.Add<FormHintSystem>();
    race.Frame();

    const int savesBefore = store.SaveCount();
    race.World.Get<Actor>(player.Entity).CurrentForm = player.Scooter; // the player takes the hint
    race.Frame();
    EXPECT_EQ(store.GetInt("hint_taken_1"), 1);
    EXPECT_EQ(store.SaveCount(), savesBefore + 1) << "stored and flushed at once, not at some later save";
    EXPECT_EQ(race.ReportLines("hint_shown").size(), 1u);

    // The next run, on a later level, with the same ground ahead: no hint for water again.
    RaceWorld next;
    next.Engine->Prefs().SetInt("hint_taken_1", store.GetInt("hint_taken_1"));
    next.Segment(TerrainType::Running, 0.0f, 10.0f);
    next.Segment(TerrainType::Water, 10.0f, 30.0f);
    next.AddRacer("Player", TerrainType::Running, {0.0f, 0.0f, 6.0f});
    next.CaptureReport();
    next.Add<FormHintSystem>();
    next.Frame();
    EXPECT_TRUE(next.ReportLines("hint_shown").empty());
    Modules::PlayerLevel::ProgressionInfo::CurrentLevel = 0;
}
