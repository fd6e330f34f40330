/*
 * Checks how a race is decided: the first racer over the finish line settles the result, which is
 * announced two seconds later as a completed or failed round, with one haptic pulse if vibration
 * is on and one report line. The shared fixture advances the clock with each frame, and the tests
 * count state entities, haptic requests and report lines. A win must also have stored the next
 * level before it is reported.
 */
#include "flow/progress/progression_info.h"
#include "gameplay/finish/race_end_fixture.h"

#include <gtest/gtest.h>

using namespace race_end;

TEST(CompetitionTracker, DecidesTwoSecondsAfterTheFirstCrossingWithOnePulse) {
    struct Case {
        bool playerFirst, vibration;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "player first " << c.playerFirst << ", vibration " << c.vibration);
        RaceEnd race(c.vibration);
        race.FinishLine(50.0f);
        const ecs::Entity player = race.Racer("player", true, 0.0f);
        const ecs::Entity opponent = race.Racer("opponent", false, 0.0f);
        // Each frame adds a quarter of a second. The crossing frame runs at 1.0, the seven after
        // it reach 2.75, and the ninth frame runs at 3.0, exactly two seconds after the crossing.
        race.time.Time = 1.0f;
        race.MoveTo(c.playerFirst ? player : opponent, 50.0f);
        race.Frame(); // crosses at 1.0 s
        race.Frames(3);
        race.MoveTo(c.playerFirst ? opponent : player, 55.0f); // the other one crosses in between
        race.Frames(4);                                        // up to 2.75 s
        EXPECT_TRUE(race.InPlay());
        EXPECT_EQ(race.States<states::RoundCompletedState>() + race.States<states::RoundFailedState>(), 0u);

        race.Frame(); // 3.0 s
        EXPECT_EQ(race.States<states::RoundCompletedState>(), c.playerFirst ? 1u : 0u);
        EXPECT_EQ(race.States<states::RoundFailedState>(), c.playerFirst ? 0u : 1u);
        EXPECT_FALSE(race.InPlay()) << "the state clean-up ended play in the same frame";
        const auto kind = c.playerFirst ? platform::HapticKind::Success : platform::HapticKind::Failure;
        EXPECT_EQ(race.haptics->Count(kind), c.vibration ? 1u : 0u);
        EXPECT_EQ(race.haptics->Requests().size(), c.vibration ? 1u : 0u);

        // Two more seconds pass, enough for a second decision if the first had not ended the
        // matter.
        race.Frames(8);
        EXPECT_EQ(race.States<states::RoundCompletedState>() + race.States<states::RoundFailedState>(), 1u)
            << "decided once";
        const auto decided = race.Reported("round_decided");
        ASSERT_EQ(decided.size(), 1u);
        EXPECT_EQ(decided[0]["won"], c.playerFirst);
    }
}

TEST(CompetitionTracker, WaitsForPlayAndForAFirstFinisher) {
    RaceEnd race;
    const ecs::Entity player = race.Racer("player", true, 0.0f);
    // The player has finished, but not first. At 10 s the delay is long over, so the flag alone
    // holds the decision back.
    race.world.Get<Finished>(player) = {false, 0.0f};
    race.time.Time = 10.0f;
    race.Frame();
    EXPECT_TRUE(race.InPlay()) << "no actor finished first";

    race.world.Get<Finished>(player).FinishedFirst = true;
    race.world.DelAll<states::GamePlayState>();
    race.Frame();
    EXPECT_EQ(race.States<states::RoundCompletedState>(), 0u) << "outside play";
    states::StateFactory::CreateState<states::GamePlayState>(race.world);
    race.Frame();
    EXPECT_EQ(race.States<states::RoundCompletedState>(), 1u);
}

TEST(CompetitionTracker, AFirstFinisherThatIsNeitherPlayerNorOpponentDecidesNothing) {
    RaceEnd race;
    // Has an Actor but neither PlayerTag nor AI, so a first finish at 0 s can be credited to no
    // side, even with the clock at 5 s.
    const ecs::Entity stray = race.world.NewEntity();
    race.world.Get<Actor>(stray);
    race.world.Get<Finished>(stray) = {true, 0.0f};
    race.time.Time = 5.0f;
    race.Frame();
    EXPECT_TRUE(race.InPlay());
    EXPECT_TRUE(race.haptics->Requests().empty());
    EXPECT_TRUE(race.Reported("round_decided").empty());
}

TEST(CompetitionTracker, AWinIsInTheStoreBeforeAnyReportOfIt) {
    RaceEnd race;
    Modules::PlayerLevel::ProgressionInfo::CurrentLevel = 6;
    std::vector<int32_t> storedAtEachLine;
    // Reads the store at the very moment a line is reported. A line sent before the save would
    // record something other than 7, which a check after the race could not reveal.
    race.engine->Report().SetListener([&](std::string_view line) {
        if (line.find("round_decided") != std::string_view::npos ||
            line.find("RoundCompletedState") != std::string_view::npos)
            storedAtEachLine.push_back(race.engine->Prefs().GetInt("qz_current_level", -1));
    });
    race.FinishLine(50.0f);
    const ecs::Entity player = race.Racer("player", true, 0.0f);
    race.Racer("opponent", false, 0.0f);
    race.time.Time = 1.0f;
    race.MoveTo(player, 50.0f);
    // The decision falls in the ninth of these frames, at 3.0 s, so ten are enough.
    race.Frames(10);
    EXPECT_EQ(race.States<states::RoundCompletedState>(), 1u);
    // Guards the loop below, which would pass without checking a thing if no line had matched.
    ASSERT_FALSE(storedAtEachLine.empty());
    for (int32_t stored : storedAtEachLine)
        EXPECT_EQ(stored, 7);
    EXPECT_EQ(Modules::PlayerLevel::ProgressionInfo::CurrentLevel, 7);
}
