// Past the finish the racers brake and stop on the run-out: played with the systems that move a
// racer on running ground and the finish, on one long running segment.
#include "gameplay/actions/choose_action_system.h"
#include "gameplay/actors/race_world.h"
#include "gameplay/finish/finish_braking_system.h"
#include "gameplay/finish/finish_system.h"
#include "gameplay/movement/moving_system.h"
#include "gameplay/terrain/terrain_detection_system.h"

#include <gtest/gtest.h>

using namespace race_test;

namespace {

constexpr float FINISH_Z = 40.0f;

struct RunOut : RaceWorld {
    RunOut() {
        config.Runner = 8.0f;
        config.FinishBraking = 6.0f;
        Add<TerrainDetectionSystem>();
        Add<ChooseActionSystem>(&config);
        Add<FinishBrakingSystem>(&config);
        Add<MovingSystem>();
        Add<FinishSystem>();
        Segment(TerrainType::Running, 0.0f, 200.0f);
        platform::SceneObject& line = Point("finish", {0.0f, 0.0f, FINISH_Z});
        const ecs::Entity e = World.NewEntity();
        auto& view = World.Get<Modules::ViewHub::SceneView>(e);
        view.SceneObject = &line;
        view.Transform = line.GetTransform();
        World.Get<Finish>(e);
        player = AddRacer("player", TerrainType::Running, {0.0f, 0.0f, 30.0f});
        opponent = AddRacer("opponent", TerrainType::Running, {1.6f, 0.0f, 1.0f}, false);
        Time.DeltaTime = 0.02f;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / Time.DeltaTime + 0.5f); ++i) {
            Frame();
            Time.Time += Time.DeltaTime;
        }
    }
    float Z(const Racer& r) const { return PositionOf(r).z; }

    MoveConfig config;
    Racer player, opponent;
};

} // namespace

TEST(FinishBraking, AFinishedRacerBrakesToAStopAndTheOthersRaceOn) {
    RunOut race;
    race.Seconds(1.25f); // 10 units: the player is on the line
    ASSERT_NE(race.World.TryGet<Finished>(race.player.Entity), nullptr);
    const float crossed = race.Z(race.player);
    // v² / 2a = 64 / 12: about 5.3 units to stand, well inside the run-out.
    race.Seconds(2.0f);
    const float stopped = race.Z(race.player);
    EXPECT_NEAR(stopped - crossed, 64.0f / 12.0f, 0.2f);
    race.Seconds(1.0f);
    EXPECT_EQ(race.Z(race.player), stopped) << "it stays stopped, though its form would run on";
    EXPECT_NEAR(race.Z(race.opponent), 1.0f + 8.0f * 4.25f, 0.1f) << "a racer still racing keeps its speed";
}

TEST(FinishBraking, ARacerStillRollingWhenTheRoundIsDecidedCoastsToItsStop) {
    RunOut race;
    race.Seconds(1.5f); // a quarter of a second past the line, braking
    const float rolling = race.Z(race.player);
    const float opponent = race.Z(race.opponent);
    ASSERT_GT(rolling, FINISH_Z);
    race.World.DelAll<Modules::EventGroup::GamePlayState>();
    race.World.Get<Modules::EventGroup::RoundCompletedState>(race.World.NewEntity());
    race.Seconds(0.5f);
    EXPECT_GT(race.Z(race.player), rolling) << "it rolls on under the result screen";
    race.Seconds(2.0f);
    const float stopped = race.Z(race.player);
    EXPECT_NEAR(stopped - FINISH_Z, 64.0f / 12.0f, 0.3f);
    race.Seconds(1.0f);
    EXPECT_EQ(race.Z(race.player), stopped);
    EXPECT_EQ(race.Z(race.opponent), opponent) << "the race itself stands still once decided";
}
