// The race HUD (the progress bar, the player's place) and the place and margin of the result
// screens, on a hand-built track from z 0 to 100 without a finish line.
#include "common/headless_engine.h"
#include "flow/states/state_factory.h"
#include "frame/ecs/time_service.h"
#include "gameplay/hud/race_order.h"
#include "gameplay/hud/race_progress_bar.h"
#include "gameplay/hud/race_result.h"
#include "gameplay/hud/result_words.h"
#include "platform/core/scene_object.h"

#include <gtest/gtest.h>

using namespace Modules::CT;
namespace states = Modules::EventGroup;

namespace {

struct Hud {
    testing_support::HeadlessEngine engine;
    ecs::World world;
    Modules::Root::ECS::TimeService time;
    ecs::Systems systems{world};
    RaceProgressBar* bar = nullptr;
    RaceResultText* result = nullptr;

    explicit Hud(const ResultWords* words = nullptr) {
        systems.Inject(&time);
        systems.Inject(&engine.Get());
        systems.Add<RaceProgressSystem>();
        systems.Add<RaceResultSystem>(words);
        systems.OneFrame<states::StateEnter>();
        systems.Init();
        auto& terrain = world.Get<Terrain>(world.NewEntity());
        terrain.StartZ = 0.0f;
        terrain.EndZ = 100.0f;
        terrain.TerrainType = TerrainType::Running;

        auto& hud = engine->CreateObject("Progress");
        bar = &hud.AddBehaviour<RaceProgressBar>();
        bar->PlayerMarker = &Marker(hud, "You");
        for (int i = 0; i < 5; ++i)
            bar->Markers.push_back(&Marker(hud, "Rival"));
        bar->PlaceText = &hud.AddBehaviour<platform::Text>();
        bar->Init(world, world.NewEntity());
        auto& screen = engine->CreateObject("Result");
        result = &screen.AddBehaviour<RaceResultText>();
        result->Text = &screen.AddBehaviour<platform::Text>();
        result->Init(world, world.NewEntity());
        states::StateFactory::CreateState<states::GamePlayState>(world);
        systems.Run(); // the race starts at time 0
    }
    platform::RectTransform& Marker(platform::SceneObject& parent, const std::string& name) {
        auto& object = parent.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), name));
        return object.AddBehaviour<platform::RectTransform>();
    }
    ecs::Entity Racer(bool player, float z, std::optional<float> finished = std::nullopt,
                      bool first = false) {
        platform::SceneObject& object = engine->CreateObject(player ? "Player" : "Rival");
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        const ecs::Entity e = world.NewEntity();
        auto& view = world.Get<Modules::ViewHub::SceneView>(e);
        view.SceneObject = &object;
        view.Transform = object.GetTransform();
        world.Get<Actor>(e);
        if (player)
            world.Get<PlayerTag>(e);
        else
            world.Get<AI>(e);
        if (finished) {
            world.Get<Finished>(e).Time = *finished;
            world.Get<Finished>(e).FinishedFirst = first;
        }
        return e;
    }
    template <class State> std::string Decide(float at) {
        time.Time = at;
        states::StateFactory::CreateState<State>(world);
        systems.Run();
        return result->Text->Value();
    }
};

} // namespace

TEST(RaceHud, TheBarPlacesEveryRacerAlongTheTrackAndThePlaceCountsFinishersFirst) {
    Hud hud;
    hud.Racer(true, 50.0f);
    hud.Racer(false, 75.0f);
    hud.Racer(false, 20.0f);
    // Lies beyond the end of the track, so its marker is held at 1.0 instead of 1.01.
    hud.Racer(false, 101.0f, 10.0f, true);
    hud.systems.Run();
    EXPECT_FLOAT_EQ(hud.bar->PlayerMarker->AnchorMin().x, 0.5f);
    // Both anchors share the same x, so the marker sits at a point and is not stretched along the
    // bar.
    EXPECT_FLOAT_EQ(hud.bar->PlayerMarker->AnchorMax().x, 0.5f);
    // Markers are filled in race order and not in order of creation: the finisher, then the rivals
    // at 75 and at 20. The player has a marker of its own and takes none of these.
    const float expected[] = {1.0f, 0.75f, 0.2f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(hud.bar->Markers[i]->Owner().ActiveSelf());
        EXPECT_FLOAT_EQ(hud.bar->Markers[i]->AnchorMin().x, expected[i]) << i;
    }
    EXPECT_FALSE(hud.bar->Markers[3]->Owner().ActiveSelf()) << "a marker without a racer hides";
    // The finisher and the rival at 75 are ahead of the player at 50, which makes it third of
    // four.
    EXPECT_EQ(hud.bar->PlaceText->Value(), "3rd / 4");
}

TEST(RaceResult, AWinIsTimedAgainstTheRunnerUpAndALossAgainstTheWinner) {
    {
        Hud hud;
        hud.Racer(true, 100.0f, 18.0f, true);
        hud.Racer(false, 100.0f, 19.5f);
        hud.Racer(false, 50.0f);
        // The runner-up crossed at 19.5, so the margin is 19.5 - 18 = 1.5. The rival at 50 after
        // 20 s would need 40 s and does not count.
        EXPECT_EQ(hud.Decide<states::RoundCompletedState>(20.0f), "1st, 1.5 s ahead");
    }
    {
        Hud hud;
        hud.Racer(false, 100.0f, 16.0f, true);
        hud.Racer(true, 80.0f); // 80 units in 18 s: 20 more take 4.5 s, so it would cross at 22.5
        hud.Racer(false, 60.0f);
        // The estimate of 22.5 less the winner's 16 gives 6.5. The rival at 60 would cross at 30,
        // so the player keeps second place.
        EXPECT_EQ(hud.Decide<states::RoundFailedState>(18.0f), "2nd, 6.5 s behind");
    }
    {
        Hud hud;
        hud.Racer(false, 100.0f, 16.0f, true);
        hud.Racer(true, 0.0f); // never left the start: no margin to tell
        // With no distance covered there is no speed to work out an arrival from, so only the
        // place is shown.
        EXPECT_EQ(hud.Decide<states::RoundFailedState>(18.0f), "2nd");
    }
}

TEST(RaceResult, AResultScreenMadeAfterTheDecisionStillShowsIt) {
    Hud hud;
    hud.Racer(true, 100.0f, 18.0f, true);
    hud.Racer(false, 90.0f);
    hud.Decide<states::RoundCompletedState>(20.0f);
    // Made after the state was entered, so this text cannot rely on seeing the change; the result
    // must still be at hand in a later frame.
    auto& late = hud.engine->CreateObject("Late");
    auto* text = &late.AddBehaviour<RaceResultText>();
    text->Text = &late.AddBehaviour<platform::Text>();
    text->Init(hud.world, hud.world.NewEntity());
    hud.systems.Run();
    // The comma shows that a margin follows. Its value is left open, as it rests on an estimate
    // for the rival at 90.
    EXPECT_EQ(text->Text->Value().substr(0, 4), "1st,");
}

TEST(RaceOrder, OrdinalsReadAsWords) {
    // 11, 12 and 13 take "th" in spite of their last digit. The last two digits decide, so 111
    // follows 11, while 102 ends in 02 and takes "nd".
    const std::pair<int, const char*> cases[] = {{1, "1st"},     {2, "2nd"},    {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"},   {12, "12th"},  {13, "13th"}, {21, "21st"},
                                                 {102, "102nd"}, {111, "111th"}};
    for (const auto& [place, text] : cases)
        EXPECT_EQ(Ordinal(place), text);
}

namespace {

ResultWordsEntry Words(ResultOutcome outcome, float from, float below, const char* title, const char* line,
                       bool lastOnly = false) {
    ResultWordsEntry e;
    e.Outcome = outcome;
    e.MarginFrom = from;
    e.MarginBelow = below;
    e.Title = title;
    e.Line = line;
    e.LastOnly = lastOnly;
    return e;
}

} // namespace

TEST(RaceResult, TheWordsFitThePlaceAndTheMarginFromTheFirstEntryOfTheTableThatHolds) {
    ResultWords words;
    words.Entries() = {
        Words(ResultOutcome::Any, 0.0f, 0.05f, "PHOTO FINISH!", "{place}, by a hair"),
        Words(ResultOutcome::Lost, 0.0f, 1.0f, "SO CLOSE!", "{place}, {margin} s behind"),
        Words(ResultOutcome::Lost, 6.0f, -1.0f, "KEEP AT IT!", "{place} of {racers}", true),
        Words(ResultOutcome::Won, 0.0f, -1.0f, "WON", "{place}, {margin} s ahead"),
        Words(ResultOutcome::Lost, 0.0f, -1.0f, "LOST", "{place}, {margin} s behind"),
    };
    struct Case {
        const char* What;
        bool Won;
        int Place, Racers;
        std::optional<float> Margin;
        const char* Title;
        const char* Line;
    };
    const Case cases[] = {
        {"a win by a hair", true, 1, 3, 0.03f, "PHOTO FINISH!", "1st, by a hair"},
        {"a loss by a hair: not \"0.0 s\"", false, 2, 3, 0.04f, "PHOTO FINISH!", "2nd, by a hair"},
        {"lost within a second", false, 2, 3, 0.6f, "SO CLOSE!", "2nd, 0.6 s behind"},
        {"a second is no longer close", false, 2, 3, 1.0f, "LOST", "2nd, 1.0 s behind"},
        {"last and far behind", false, 3, 3, 8.0f, "KEEP AT IT!", "3rd of 3"},
        {"far behind but not last", false, 2, 3, 8.0f, "LOST", "2nd, 8.0 s behind"},
        {"last, too far to time", false, 2, 2, std::nullopt, "KEEP AT IT!", "2nd of 2"},
        {"a clear win", true, 1, 3, 2.5f, "WON", "1st, 2.5 s ahead"},
    };
    for (const Case& c : cases) {
        const auto said = words.For(c.Won, c.Place, c.Racers, c.Margin);
        ASSERT_TRUE(said) << c.What;
        EXPECT_EQ(said->Title, c.Title) << c.What;
        EXPECT_EQ(said->Line, c.Line) << c.What;
    }
    ResultWords lossesOnly;
    lossesOnly.Entries() = {Words(ResultOutcome::Lost, 0.0f, -1.0f, "LOST", "{place}")};
    EXPECT_FALSE(lossesOnly.For(true, 1, 3, 2.0f)) << "no entry holds: the caller keeps its own words";
}

TEST(RaceResult, TheResultScreenShowsTheTitleAndLineOfItsWords) {
    ResultWords words;
    words.Entries() = {Words(ResultOutcome::Lost, 0.0f, 1.0f, "SO CLOSE!", "{place}, {margin} s behind"),
                       Words(ResultOutcome::Any, 0.0f, -1.0f, "DONE", "{place}")};
    Hud hud(&words);
    auto& title = hud.result->Owner().AddBehaviour<platform::Text>();
    title.SetValue("TEMPLATE TITLE");
    hud.result->Title = &title;
    hud.Racer(false, 100.0f, 17.6f, true);
    hud.Racer(true, 100.0f, 18.0f);
    EXPECT_EQ(hud.Decide<states::RoundFailedState>(19.6f), "2nd, 0.4 s behind");
    EXPECT_EQ(title.Value(), "SO CLOSE!");
}
