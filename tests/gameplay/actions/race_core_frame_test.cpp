// The race core's systems in the game's order, on small hand-built tracks.
#include "gameplay/actions/change_form_system.h"
#include "gameplay/actions/choose_action_system.h"
#include "gameplay/actors/actor_system.h"
#include "gameplay/actors/race_world.h"
#include "gameplay/movement/climbing_system.h"
#include "gameplay/movement/climbing_up_system.h"
#include "gameplay/movement/flying_system.h"
#include "gameplay/movement/moving_system.h"
#include "gameplay/movement/swimming_system.h"
#include "gameplay/obstacles/block_form_changing_system.h"
#include "gameplay/obstacles/obstacles_sensor_system.h"
#include "gameplay/terrain/terrain_detection_system.h"

#include <gtest/gtest.h>

using namespace race_test;

namespace {

// Puts the systems on one RaceWorld group, with the ones that sense the track and change form
// ahead of the ones that choose an action and move, and ActorSystem last. The order matters: a
// form change requested before a frame already sets the speed of that same frame, and ActorSystem
// can react to the phase tags before EndFrame() drops them.
struct Race : RaceWorld {
    Race() {
        config.Runner = 5;
        config.Swimmer = 3;
        config.Climber = 2;
        config.ClimberOnLand = 2;
        config.Wingsuit = 4;
        config.WingsuitOnLand = 1;
        config.Bulldozer = 1;
        Add<ObstaclesSensorSystem>();
        Add<TerrainDetectionSystem>();
        Add<BlockFormChangingSystem>();
        Add<ChangeFormSystem>();
        Add<ChooseActionSystem>(&config);
        Add<MovingSystem>();
        Add<FlyingSystem>();
        Add<SwimmingSystem>();
        Add<ClimbingSystem>();
        Add<ClimbingUpSystem>();
        Add<ActorSystem>();
        // With a tenth of a second per frame, a speed of 5 becomes a step of 0.5, so the positions
        // expected below can be worked out by hand.
        Time.DeltaTime = 0.1f;
        CaptureReport();
    }
    float Z(const Racer& r) const { return PositionOf(r).z; }
    // Runs frames until `done` holds (at most `limit`); returns how many ran.
    template <class F> int FramesUntil(F done, int limit = 500) {
        // The condition is tested before the first frame, so the result is 0 if it holds already.
        // Reaching the limit is not reported as a failure; the expectations after the call have to
        // catch it.
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    MoveConfig config;
};

} // namespace

TEST(RaceCoreFrame, ABikeRunsToTheWaterSwitchesToTheScooterSwimsAcrossAndRunsOn) {
    Race w;
    // Neighbouring segments overlap: from 9 to 11 the racer is over both ground and water, and
    // from 19 to 20 over both water and the far ground.
    w.Segment(TerrainType::Running, 0, 11);
    w.Segment(TerrainType::Water, 9, 20);
    w.Segment(TerrainType::Running, 19, 40);
    const Racer r = w.AddRacer("Player", TerrainType::Running, {0, 0, 5});

    // Twelve steps of 0.5 take the bike from 5 to 11, the end of its ground.
    w.FramesUntil([&] { return w.Z(r) >= 11; });
    EXPECT_FLOAT_EQ(w.Z(r), 11) << "runs on over the water's extra area, then stands at the end of its own";
    w.Frame();
    EXPECT_FLOAT_EQ(w.Z(r), 11);
    EXPECT_FALSE(r.Flag("bike_move"));

    // Get adds the component when the entity lacks it, which is how a test files a request.
    // EndFrame() removes it again, so each request lasts for one frame.
    w.World.Get<ChangeFormCall>(r.Entity).TerrainType = TerrainType::Water;
    w.Frame();
    EXPECT_NEAR(w.Z(r), 11.3f, 1e-4f) << "the change counts in the frame it is made";
    EXPECT_TRUE(r.Flag("scooter_swim"));

    w.World.Get<ChangeFormCall>(r.Entity).TerrainType = TerrainType::Running;
    w.Frame();
    EXPECT_EQ(w.World.Get<Actor>(r.Entity).CurrentForm.Get(), r.Scooter) << "a scooter in the water is held";

    w.FramesUntil([&] { return w.Z(r) >= 20; });
    w.Frame();
    // The scooter moves 0.3 a frame, so it can pass the water's end at 20 by less than one step.
    // The extra frame before this line shows that it then stays put.
    const float landed = w.Z(r);
    EXPECT_GE(landed, 20);
    EXPECT_LT(landed, 20.3f);
    EXPECT_FALSE(r.Flag("scooter_swim")) << "a scooter on land stands";
    EXPECT_FALSE(r.Scooter->Trail->IsPlaying());

    w.World.Get<ChangeFormCall>(r.Entity).TerrainType = TerrainType::Running;
    w.Frame();
    EXPECT_NEAR(w.Z(r), landed + 0.5f, 1e-4f);
    EXPECT_TRUE(r.Flag("bike_move"));

    const auto changes = w.ReportLines("form_changed");
    // Three changes were requested but two are reported: the one refused in the water leaves no
    // line.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0]["to"], "Water");
    EXPECT_EQ(changes[1]["from"], "Water");
    EXPECT_EQ(changes[1]["to"], "Running");
}

TEST(RaceCoreFrame, AClimberWalksUpAWallPausesAtTheTopAndWalksOnFromTheStandingPoint) {
    Race w;
    w.Segment(TerrainType::Running, 0, 10.5f);
    // The wall's face is at z 10 with its top edge at y 4, and the standing point lies one unit
    // further on, at z 11.
    w.Segment(TerrainType::Climb, 9.5f, 10.5f, {0, 4, 10}, {0, 4, 11});
    w.Segment(TerrainType::Running, 10.5f, 40);
    const Racer r = w.AddRacer("Player", TerrainType::Climb, {2, 0, 8});

    // On land the climber takes steps of 0.2, so it passes 9.5 on the eighth, at 9.6, while still
    // on the ground segment.
    w.FramesUntil([&] { return w.Z(r) > 9.5f; });
    w.Frame(); // the first climbing frame
    EXPECT_FLOAT_EQ(w.Z(r), 10) << "on the wall's face";
    EXPECT_TRUE(r.Flag("climber_climb"));
    EXPECT_TRUE(r.Body->IsKinematic());

    w.World.Get<ChangeFormCall>(r.Entity).TerrainType = TerrainType::Running;
    w.Frame();
    EXPECT_EQ(w.World.Get<Actor>(r.Entity).CurrentForm.Get(), r.Climber) << "no change on the wall";

    // Four units at 0.2 a frame take about 20 frames; the check further down asks for more than
    // 15, so a jump to the top would fail it.
    const int climbing = w.FramesUntil([&] { return w.World.Has<ClimbingUpTag>(r.Entity); });
    // Within a hundredth of the top is the top: steps of 0.2 may end a hair below it.
    EXPECT_FLOAT_EQ(w.PositionOf(r).x, 2);
    EXPECT_NEAR(w.PositionOf(r).y, 4, 0.01f);
    EXPECT_FLOAT_EQ(w.Z(r), 10);
    EXPECT_GT(climbing, 15);
    EXPECT_TRUE(r.Flag("climber_up"));

    // Filed once, this request is gone after the first paused frame, so it tests a change asked
    // for as the pause begins.
    w.World.Get<ChangeFormCall>(r.Entity).TerrainType = TerrainType::Running;
    const int paused = w.FramesUntil([&] { return !w.World.Has<ClimbingUpTag>(r.Entity); });
    EXPECT_EQ(paused, 11) << "ten frames of 0.1 s, then the one that ends the pause";
    // The racer keeps its own x of 2 and takes y and z from the standing point, whose x is 0.
    EXPECT_EQ(w.PositionOf(r), glm::vec3(2, 4, 11));
    EXPECT_EQ(w.World.Get<Actor>(r.Entity).CurrentForm.Get(), r.Climber) << "no change in the pause";
    EXPECT_FALSE(r.Flag("climber_up"));
    EXPECT_TRUE(r.Body->UseGravity());
    EXPECT_FALSE(r.Body->IsKinematic());

    w.Frame();
    EXPECT_NEAR(w.Z(r), 11.2f, 1e-4f) << "walks on";
    EXPECT_TRUE(r.Flag("climber_move"));
}

TEST(RaceCoreFrame, AGliderWalksToTheGapsEdgeThenGlidesToTheLandingPoint) {
    Race w;
    w.Segment(TerrainType::Running, 0, 10.5f);
    // The gap begins at 10, half a unit before the ground ends, and the landing point lies one
    // unit lower at z 20.
    w.Segment(TerrainType::Fly, 10, 20, {0, -1, 20});
    w.Segment(TerrainType::Running, 19.5f, 40);
    const Racer r = w.AddRacer("Player", TerrainType::Fly, {0, 0, 9});

    w.FramesUntil([&] { return w.Z(r) >= 10.5f; });
    EXPECT_FLOAT_EQ(w.PositionOf(r).y, 0) << "walks while still on the ground's area";
    w.Frame();
    EXPECT_TRUE(r.Flag("glider_fly"));
    EXPECT_LT(w.PositionOf(r).y, 0);
    // The landing ground starts at 19.5 while the gap runs on to 20, so in this overlap the ground
    // decides and the glider walks.
    w.FramesUntil([&] { return w.Z(r) >= 19.5f; });
    w.Frame();
    EXPECT_TRUE(r.Flag("glider_move")) << "walks again once over the landing ground";
    EXPECT_FALSE(r.Body->IsKinematic());
}
