/*
 * Checks when an actor may not change its form, first as a bare rule and then through a system
 * run. The table passes form and terrain values straight to IsBlocked, so it needs no world. The
 * second test builds a world, writes the terrain tags by hand because no detection system is
 * added, runs the group once and reads the outcome from the BlockFormChanging component.
 */
#include "gameplay/actors/race_world.h"
#include "gameplay/obstacles/block_form_changing_system.h"

#include <gtest/gtest.h>

using namespace race_test;

TEST(BlockFormChanging, WhoMayNotChangeForm) {
    using T = TerrainType;
    struct Case {
        const char* What;
        T Form, First;
        // When this is false the actor stands on a single segment and Second is just a T::Null
        // filler.
        bool HasSecond;
        T Second;
        bool Blocked;
    };
    // Water and gaps block their matching form when that segment is the sole one: Fly on Fly is
    // blocked, Fly on Fly plus Running is not. Climbing is stricter, since a wall in either place
    // blocks a climber.
    const Case cases[] = {
        {"scooter alone in water", T::Water, T::Water, false, T::Null, true},
        {"bike standing in water", T::Running, T::Water, false, T::Null, false},
        {"glider alone in a gap", T::Fly, T::Fly, false, T::Null, true},
        {"glider between ground and gap", T::Fly, T::Running, true, T::Fly, false},
        {"glider between gap and ground", T::Fly, T::Fly, true, T::Running, false},
        {"climber on a wall", T::Climb, T::Climb, false, T::Null, true},
        {"climber in front of a wall", T::Climb, T::Running, true, T::Climb, true},
        {"climber on the wall's far side", T::Climb, T::Climb, true, T::Running, true},
        {"bike in front of a wall", T::Running, T::Running, true, T::Climb, false},
        {"climber on ground", T::Climb, T::Running, false, T::Null, false},
        {"bike on ground", T::Running, T::Running, false, T::Null, false},
        {"bulldozer in an obstacle field", T::Obstacles, T::Obstacles, false, T::Null, false},
        {"scooter between two waters", T::Water, T::Water, true, T::Water, false},
        {"glider in water", T::Fly, T::Water, false, T::Null, false},
        {"no form in water", T::Null, T::Water, false, T::Null, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockFormChangingSystem::IsBlocked(c.Form, c.First, c.HasSecond, c.Second), c.Blocked)
            << c.What;
}

TEST(BlockFormChanging, MarksActorsOnTheirSegmentsAndEveryActorInTheClimbUpPause) {
    RaceWorld w(false); // runs in every state
    w.Add<BlockFormChangingSystem>();
    const ecs::Entity water = w.Segment(TerrainType::Water, 0, 10);
    const Racer scooter = w.AddRacer("scooter", TerrainType::Water, {0, 0, 5});
    const Racer bike = w.AddRacer("bike", TerrainType::Running, {0, 0, 5});
    const Racer pausing = w.AddRacer("pausing", TerrainType::Climb, {0, 0, 50});
    w.World.Get<OnTerrainTag>(scooter.Entity).TerrainEntity = water;
    w.World.Get<OnTerrainTag>(bike.Entity).TerrainEntity = water;
    // Get attaches the tag, so its result can be dropped. With no OnTerrainTag on this racer, the
    // pause is the one reason left to block it.
    w.World.Get<ClimbingUpTag>(pausing.Entity);
    w.Group.Init();
    w.Group.Run();
    EXPECT_TRUE(w.World.Has<BlockFormChanging>(scooter.Entity));
    EXPECT_FALSE(w.World.Has<BlockFormChanging>(bike.Entity));
    EXPECT_TRUE(w.World.Has<BlockFormChanging>(pausing.Entity)) << "blocked without OnTerrainTag";
}
