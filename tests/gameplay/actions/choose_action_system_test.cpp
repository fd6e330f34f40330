/*
 * Runs ChooseActionSystem on racers placed on terrain segments and reads the phase tag it leaves:
 * moving, swimming, flying or climbing, or none when the racer must stand. The tests write
 * OnTerrainTag themselves through Choose, so the segments under a racer are exactly those given.
 * The tag's speed comes from MoveConfig according to form and ground, and the final points of a
 * climb or flight come from the segment whose action won.
 */
#include "gameplay/actions/choose_action_system.h"
#include "gameplay/actors/race_world.h"

#include <gtest/gtest.h>

using namespace race_test;

namespace {

// Speeds that differ, so a tag shows which one it got.
void SetSpeeds(MoveConfig& c) {
    // Small whole numbers are exact as floats, so the tests can compare speeds with EXPECT_EQ.
    c.Runner = 1;
    c.Swimmer = 2;
    c.Climber = 3;
    c.ClimberOnLand = 4;
    c.Wingsuit = 5;
    c.WingsuitOnLand = 6;
    c.Bulldozer = 7;
}

struct Choice : RaceWorld {
    explicit Choice(bool playing = true) : RaceWorld(playing) {
        SetSpeeds(config);
        Add<ChooseActionSystem>(&config);
    }
    // Stands the racer on the given segments (second may be null) and runs the system once,
    // leaving the frame's tags in place.
    void Choose(const Racer& r, ecs::Entity first, ecs::Entity second = ecs::Entity::Null()) {
        // Get adds the tag when it is missing, and having it is what makes the system consider the
        // racer.
        OnTerrainTag& on = World.Get<OnTerrainTag>(r.Entity);
        on.TerrainEntity = first;
        on.SecondTerrainEntity = second;
        Group.Init();
        Group.Run();
    }
    MoveConfig config;
};

} // namespace

TEST(ChooseActionSystem, GivesEachActionItsPhaseTagAndSpeed) {
    struct Case {
        TerrainType Segment, Form;
        const char* Tag;
        float Speed;
    };
    // Form and segment together select the speed: a Climb form gets Climber, 3, at a wall but
    // ClimberOnLand, 4, on Running ground, and a Fly form gets 5 or 6 in the same way. A racer
    // that must stand gets no tag at all, rather than a tag with speed 0.
    const Case cases[] = {
        {TerrainType::Running, TerrainType::Running, "moving", 1},
        {TerrainType::Water, TerrainType::Water, "swimming", 2},
        {TerrainType::Climb, TerrainType::Climb, "climbing", 3},
        {TerrainType::Running, TerrainType::Climb, "moving", 4},
        {TerrainType::Fly, TerrainType::Fly, "flying", 5},
        {TerrainType::Running, TerrainType::Fly, "moving", 6},
        {TerrainType::Obstacles, TerrainType::Obstacles, "moving", 7},
        {TerrainType::Climb, TerrainType::Running, "none", 0}, // a bike stands at the wall
        {TerrainType::Running, TerrainType::Water, "none", 0},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps an earlier case's tags out of the count.
        Choice w;
        const Racer r = w.AddRacer("racer", c.Form, {0, 0, 5});
        w.Choose(r, w.Segment(c.Segment, 0, 10, {0, 3, 10}, {0, 3, 11}));
        const MovingTag* moving = w.World.TryGet<MovingTag>(r.Entity);
        const SwimmingTag* swimming = w.World.TryGet<SwimmingTag>(r.Entity);
        const FlyingTag* flying = w.World.TryGet<FlyingTag>(r.Entity);
        const ClimbingTag* climbing = w.World.TryGet<ClimbingTag>(r.Entity);
        const std::string tag = moving     ? "moving"
                                : swimming ? "swimming"
                                : flying   ? "flying"
                                : climbing ? "climbing"
                                           : "none";
        SCOPED_TRACE(std::string("form ") + TerrainTypeName(c.Form) + " on " + TerrainTypeName(c.Segment));
        EXPECT_EQ(tag, c.Tag);
        // The name above stops at the first tag found, so this sum is what rules out a second one.
        EXPECT_EQ((moving != nullptr) + (swimming != nullptr) + (flying != nullptr) + (climbing != nullptr),
                  tag == "none" ? 0 : 1);
        const float speed = moving     ? moving->Speed
                            : swimming ? swimming->Speed
                            : flying   ? flying->Speed
                            : climbing ? climbing->Speed
                                       : 0.0f;
        EXPECT_EQ(speed, c.Speed);
    }
}

TEST(ChooseActionSystem, TakesTheFinalPointsOfTheSegmentThatGaveTheAction) {
    Choice w;
    // At z 5 the racer is where the ground, 0 to 6, and the wall, 4 to 10, overlap. The ground
    // offers WalkClimber and the wall Climb; Climb wins, so the points must be those of the second
    // segment.
    const Racer r = w.AddRacer("racer", TerrainType::Climb, {0, 0, 5});
    const ecs::Entity ground = w.Segment(TerrainType::Running, 0, 6);
    const ecs::Entity wall = w.Segment(TerrainType::Climb, 4, 10, {0, 5, 8}, {0, 5, 9});
    w.Choose(r, ground, wall);
    const ClimbingTag& climb = w.World.Get<ClimbingTag>(r.Entity);
    EXPECT_EQ(climb.FinalPoint.Get(), w.World.Get<Terrain>(wall).FinalPoint.Get());
    EXPECT_EQ(climb.FinalUpPoint.Get(), w.World.Get<Terrain>(wall).FinalUpPoint.Get());

    // Two walls that both give Climb: the second one's points are used.
    Choice v;
    const Racer s = v.AddRacer("racer", TerrainType::Climb, {0, 0, 5});
    const ecs::Entity first = v.Segment(TerrainType::Climb, 0, 6, {0, 2, 6}, {0, 2, 7});
    const ecs::Entity second = v.Segment(TerrainType::Climb, 4, 10, {0, 5, 8}, {0, 5, 9});
    v.Choose(s, first, second);
    EXPECT_EQ(v.World.Get<ClimbingTag>(s.Entity).FinalPoint.Get(),
              v.World.Get<Terrain>(second).FinalPoint.Get());

    // Now the first segment wins: a Fly form gets Fly from the gap and Stop from the water, so the
    // points must be the gap's.
    Choice g;
    const Racer h = g.AddRacer("racer", TerrainType::Fly, {0, 0, 5});
    const ecs::Entity gap = g.Segment(TerrainType::Fly, 0, 10, {0, 1, 12});
    g.Choose(h, gap, g.Segment(TerrainType::Water, 0, 10));
    EXPECT_EQ(g.World.Get<FlyingTag>(h.Entity).FinalPoint.Get(), g.World.Get<Terrain>(gap).FinalPoint.Get());
}

TEST(ChooseActionSystem, ObstaclesStopEveryFormButTheBulldozerInsideAnObstacleField) {
    for (bool insideField : {false, true}) {
        Choice w;
        const Racer r = w.AddRacer("racer", TerrainType::Obstacles, {0, 0, 5});
        w.World.Get<BlockedByObstaclesTag>(r.Entity);
        const ecs::Entity ground = w.Segment(TerrainType::Running, 0, 8);
        // Blocked ground alone gives the bulldozer Stop. With the obstacle field as second segment
        // it gets WalkBulldozer from there, and so speed 7.
        w.Choose(r, ground, insideField ? w.Segment(TerrainType::Obstacles, 4, 20) : ecs::Entity::Null());
        EXPECT_EQ(w.World.Has<MovingTag>(r.Entity), insideField);
        // Get would add a missing tag, so the speed is read only where the tag is expected.
        if (insideField) {
            EXPECT_EQ(w.World.Get<MovingTag>(r.Entity).Speed, 7);
        }
    }
    Choice w;
    const Racer bike = w.AddRacer("bike", TerrainType::Running, {0, 0, 5});
    w.World.Get<BlockedByObstaclesTag>(bike.Entity);
    // The same pair of segments gives the bike Stop twice, so being inside the field does not help
    // it.
    w.Choose(bike, w.Segment(TerrainType::Running, 0, 8), w.Segment(TerrainType::Obstacles, 4, 20));
    EXPECT_FALSE(w.World.Has<MovingTag>(bike.Entity));
}

TEST(ChooseActionSystem, RunsOutsidePlayAndSkipsActorsOnNoSegment) {
    Choice w(false);
    const Racer on = w.AddRacer("on", TerrainType::Running, {0, 0, 5});
    const Racer off = w.AddRacer("off", TerrainType::Running, {0, 0, 50});
    // Only `on` is given an OnTerrainTag; `off` has none and so must be passed over.
    w.Choose(on, w.Segment(TerrainType::Running, 0, 10));
    EXPECT_TRUE(w.World.Has<MovingTag>(on.Entity));
    // Counting components catches a stray tag of whatever type.
    EXPECT_EQ(w.World.ComponentCount(off.Entity), 3) << "Actor, SceneView, PlayerTag only";
}

TEST(ChooseActionSystem, WithoutSpeedsSaysWhereToSetThem) {
    // A plain RaceWorld is used because Choice would supply speeds.
    RaceWorld w;
    w.Add<ChooseActionSystem>(nullptr);
    const Racer r = w.AddRacer("racer", TerrainType::Running, {0, 0, 5});
    w.World.Get<OnTerrainTag>(r.Entity).TerrainEntity = w.Segment(TerrainType::Running, 0, 10);
    // A null config gets through Add and Init; the exception is expected from Run, so only Run is
    // inside EXPECT_THROW.
    w.Group.Init();
    EXPECT_THROW(
        {
            try {
                w.Group.Run();
            } catch (const std::logic_error& e) {
                EXPECT_NE(std::string(e.what()).find("_moveConfig"), std::string::npos);
                // Rethrown after the message check, because EXPECT_THROW has to see the exception
                // itself.
                throw;
            }
        },
        std::logic_error);
}
