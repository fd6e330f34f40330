// The round-failed advice: the time lost on each kind of ground, and the ground where most was lost.
#include "../actors/race_world.h"
#include "flow/states/state_factory.h"
#include "gameplay/hints/fail_advice.h"
#include "gameplay/terrain/terrain_detection_system.h"

#include <gtest/gtest.h>

using namespace race_test;
namespace states = Modules::EventGroup;

namespace {

void Speeds(MoveConfig& config) {
    config.Runner = 10.0f;
    config.Swimmer = 5.0f;
    config.Climber = 2.0f;
    config.ClimberOnLand = 4.0f;
    config.Wingsuit = 8.0f;
    config.WingsuitOnLand = 3.0f;
    config.Bulldozer = 2.5f;
}

} // namespace

TEST(FailAdvice, TimeIsLostByTheShareOfTheBestSpeedThereThatTheFormDoesNotMake) {
    MoveConfig config;
    Speeds(config);
    constexpr auto N = TerrainType::Null;
    struct Case {
        const char* What;
        TerrainType Form, First, Second;
        bool Blocked;
        float Lost; // of one second
    };
    const Case cases[] = {
        {"the bike on open ground", TerrainType::Running, TerrainType::Running, N, false, 0.0f},
        {"the climber walking on open ground", TerrainType::Climb, TerrainType::Running, N, false, 0.6f},
        {"the bike standing in a pool", TerrainType::Running, TerrainType::Water, N, false, 1.0f},
        {"the scooter in a pool", TerrainType::Water, TerrainType::Water, N, false, 0.0f},
        {"the bike at the pool's edge still rides", TerrainType::Running, TerrainType::Running,
         TerrainType::Water, false, 0.0f},
        {"the bike before crates", TerrainType::Running, TerrainType::Obstacles, N, true, 1.0f},
        {"the bulldozer through crates", TerrainType::Obstacles, TerrainType::Obstacles, N, true, 0.0f},
        {"the bulldozer where the crates are gone", TerrainType::Obstacles, TerrainType::Obstacles, N, false,
         0.75f},
        {"no ground at all", TerrainType::Running, N, N, false, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FailAdviceSystem::Lost(config, c.Form, c.First, c.Second, c.Blocked, 1.0f), c.Lost, 1e-5f)
            << c.What;
}

TEST(FailAdvice, ALostRoundNamesTheGroundWhereMostTimeWasLostThoughThePlayerNeverStoodStill) {
    // Two seconds of a climber walking on open ground lose more than half a second standing at a
    // pool: the advice is the bike's, not the general one.
    RaceWorld race; // in play from the first frame
    MoveConfig config;
    Speeds(config);
    race.Segment(TerrainType::Running, 0.0f, 50.0f);
    race.Segment(TerrainType::Water, 50.0f, 60.0f);
    Racer player = race.AddRacer("Player", TerrainType::Climb, {0.0f, 0.0f, 10.0f});
    race.Add<TerrainDetectionSystem>();
    race.Add<FailAdviceSystem>(&config);
    race.CaptureReport();
    for (int frame = 0; frame < 120; ++frame)
        race.Frame();
    player.Climber->Owner().SetActive(false);
    player.Bike->Owner().SetActive(true);
    race.World.Get<Actor>(player.Entity).CurrentForm = player.Bike;
    race.Place(player, {0.0f, 0.0f, 55.0f});
    for (int frame = 0; frame < 30; ++frame)
        race.Frame();
    states::StateFactory::CreateState<states::RoundFailedState>(race.World);
    race.Frame();

    ecs::Filter<ecs::Inc<FailAdvice>> advice(race.World);
    ASSERT_EQ(advice.Count(), 1u);
    EXPECT_EQ(race.World.Get<FailAdvice>(advice.First()).Kind, TerrainType::Running);
    EXPECT_NEAR(race.World.Get<FailAdvice>(advice.First()).Seconds, 2.0f * 0.6f, 0.05f);
    const auto reported = race.ReportLines("advice");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["lost_on"], "Running");
}
