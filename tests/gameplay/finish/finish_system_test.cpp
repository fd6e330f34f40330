/*
 * Checks where the finish lies and how actors are marked as finished. A test builds a RaceEnd,
 * places lines, segments and racers by z, runs whole frames and reads the outcome from Finished
 * components, the JSON report or the request entities. Frame moves the clock after the systems
 * have run, so a finish time is the clock's value when the crossing frame began.
 */
#include "gameplay/finish/race_end_fixture.h"
#include "ui/screens/screen_components.h"
#include "views/view_hub/entity_ref.h"

#include <gtest/gtest.h>
#include <limits>

using namespace race_end;

TEST(FinishSystem, TheFinishIsTheNearestLineElseTheFurthestSegmentEnd) {
    struct Case {
        std::vector<float> lines;
        std::vector<std::pair<float, float>> segments;
        float expected;
    };
    // With several lines the smallest z wins, here 40. Without lines the largest segment end
    // counts whatever the listing order, so 45.5 beats the 20 listed last. The segment ending at
    // -5 shows that the search does not start from 0.
    const Case cases[] = {
        {{50.0f}, {{0.0f, 80.0f}}, 50.0f},
        {{50.0f, 40.0f, 60.0f}, {}, 40.0f},
        {{}, {{0.0f, 30.0f}, {28.0f, 45.5f}, {10.0f, 20.0f}}, 45.5f},
        {{}, {{-20.0f, -5.0f}}, -5.0f},
        {{}, {}, std::numeric_limits<float>::lowest()},
    };
    // A fresh race per case keeps the lines of one case out of the next.
    for (const Case& c : cases) {
        RaceEnd race;
        for (float z : c.lines)
            race.FinishLine(z);
        for (auto [start, end] : c.segments)
            race.Segment(start, end);
        EXPECT_EQ(race.finish->GetFinishZ(), c.expected) << c.lines.size() << " lines";
    }
}

TEST(FinishSystem, AnActorOnOrPastTheFinishHasFinished) {
    RaceEnd race;
    race.FinishLine(100.0f);
    // A hundredth short of the line still counts as behind it.
    const ecs::Entity behind = race.Racer("behind", false, 99.99f);
    const ecs::Entity on = race.Racer("on", false, 100.0f);
    race.Frame();
    EXPECT_EQ(race.FinishedOf(behind), nullptr);
    ASSERT_NE(race.FinishedOf(on), nullptr);
    EXPECT_TRUE(race.FinishedOf(on)->FinishedFirst);
    EXPECT_EQ(race.FinishedOf(on)->Time, 0.0f);

    race.MoveTo(behind, 130.0f);
    race.Frame();
    ASSERT_NE(race.FinishedOf(behind), nullptr);
    EXPECT_FALSE(race.FinishedOf(behind)->FinishedFirst) << "a later crosser is never first";
    // The second frame runs at 0.25, one STEP after the first at 0.
    EXPECT_EQ(race.FinishedOf(behind)->Time, RaceEnd::STEP);
    race.MoveTo(on, 0.0f);
    race.Frame();
    EXPECT_TRUE(race.FinishedOf(on)->FinishedFirst) << "Finished stays, wherever the actor goes";
}

TEST(FinishSystem, OfTwoCrossingInOneFrameOnlyTheFirstInFilterOrderIsFirst) {
    RaceEnd race;
    race.FinishLine(10.0f);
    const ecs::Entity a = race.Racer("a", false, 12.0f);
    // The player lies further past the line, 15 against 12, yet is not first: neither distance nor
    // being the player breaks the tie.
    const ecs::Entity b = race.Racer("b", true, 15.0f);
    race.time.Time = 3.5f;
    race.Frame();
    ASSERT_TRUE(race.FinishedOf(a) && race.FinishedOf(b));
    EXPECT_TRUE(race.FinishedOf(a)->FinishedFirst);
    EXPECT_FALSE(race.FinishedOf(b)->FinishedFirst);
    EXPECT_EQ(race.FinishedOf(a)->Time, 3.5f);
    EXPECT_EQ(race.FinishedOf(b)->Time, 3.5f);
    EXPECT_EQ(race.world.CountOf<CallConfetti>(), 0u) << "the player was not first";

    const auto finished = race.Reported("racer_finished");
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0]["racer"], "a");
    EXPECT_EQ(finished[0]["first"], true);
    EXPECT_EQ(finished[0]["player"], false);
    EXPECT_EQ(finished[1]["racer"], "b");
    EXPECT_EQ(finished[1]["first"], false);
    EXPECT_EQ(finished[1]["player"], true);
}

TEST(FinishSystem, ThePlayerCrossingFirstRequestsTheConfettiOverlayAtOnce) {
    RaceEnd race;
    race.FinishLine(10.0f);
    race.Racer("player", true, 10.0f);
    race.Frame();
    // The filter is counted again after three more frames, so a repeated request would show as a
    // count of 2.
    ecs::Filter<ecs::Inc<Modules::UICoreECS::ShowScreenTag>> requests(race.world);
    ASSERT_EQ(requests.Count(), 1u);
    const auto& request = race.world.Get<Modules::UICoreECS::ShowScreenTag>(requests.First());
    EXPECT_EQ(request.Layer, 1);
    EXPECT_EQ(request.ID, 0);
    EXPECT_EQ(race.world.CountOf<CallConfetti>(), 1u) << "waits for the screen";
    race.Frames(3);
    EXPECT_EQ(requests.Count(), 1u) << "once per round";
}

TEST(FinishSystem, WithoutLineOrSegmentsEveryActorFinishesInTheFirstFrameOfPlay) {
    RaceEnd race;
    // The fixture starts in play, so the state has to go before the first frame.
    race.world.DelAll<states::GamePlayState>();
    // Even -1000 lies beyond the lowest float, which GetFinishZ gives when there is neither line
    // nor segment.
    const ecs::Entity a = race.Racer("a", false, -1000.0f);
    const ecs::Entity b = race.Racer("b", false, 0.0f);
    race.Frame();
    EXPECT_EQ(race.FinishedOf(a), nullptr) << "nothing outside play";
    states::StateFactory::CreateState<states::GamePlayState>(race.world);
    race.Frame();
    EXPECT_TRUE(race.FinishedOf(a) && race.FinishedOf(b));
}

TEST(FinishSystem, WithoutALineTheEndOfTheFurthestSegmentAreaCounts) {
    RaceEnd race;
    race.Segment(0.0f, 40.0f);
    race.Segment(35.0f, 62.0f);
    // 61.5 is past the end of the first segment at 40 but short of 62, so stopping at the first
    // end would finish the runner too early.
    const ecs::Entity runner = race.Racer("runner", false, 61.5f);
    race.Frame();
    EXPECT_EQ(race.FinishedOf(runner), nullptr);
    race.MoveTo(runner, 62.0f);
    race.Frame();
    EXPECT_NE(race.FinishedOf(runner), nullptr);
}

TEST(FinishTemplate, SpawningMarksTheEntityAsAFinishLine) {
    // Spawn writes the components itself, so a bare engine and world do without the systems of
    // RaceEnd.
    testing_support::HeadlessEngine engine;
    engine->Types().Register<Modules::ViewHub::EntityRef>();
    ecs::World world;
    auto& element = engine->CreateObject("finish").AddBehaviour<FinishTemplate>();
    const ecs::Entity e = world.NewEntity();
    element.Spawn(e, world);
    EXPECT_TRUE(world.Has<Finish>(e));
    EXPECT_TRUE(world.Has<Modules::ViewHub::SceneView>(e));
}
