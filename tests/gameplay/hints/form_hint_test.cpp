/*
 * Checks FormHintSystem::GroundAhead, which works from a plain list of segments and a position, so
 * no world or engine is needed. The segments form two lanes told apart by their x ranges.
 */
#include "gameplay/hints/form_hint_system.h"

#include <gtest/gtest.h>

using Modules::CT::FormHintSystem;
using Modules::CT::Terrain;
using Modules::CT::TerrainType;

namespace {

// The default x range is the middle lane; the second lane passes 5 to 9.
Terrain Segment(TerrainType kind, float startZ, float endZ, float minX = -3.0f, float maxX = 3.0f) {
    Terrain t;
    t.TerrainType = kind;
    t.StartZ = startZ;
    t.EndZ = endZ;
    t.MinX = minX;
    t.MaxX = maxX;
    return t;
}

} // namespace

TEST(FormHint, TheGroundAheadIsTheNearestSegmentThatBeginsWithinReach) {
    // Running ground to 20, a wall only half a unit deep, running ground on top; in the next lane
    // a pool whose start overlaps the ground before it.
    const std::vector<Terrain> track = {
        Segment(TerrainType::Running, -5.0f, 20.0f),
        Segment(TerrainType::Climb, 20.0f, 20.5f),
        Segment(TerrainType::Running, 20.5f, 40.0f),
        Segment(TerrainType::Running, 0.0f, 16.0f, 5.0f, 9.0f),
        Segment(TerrainType::Water, 14.0f, 30.0f, 5.0f, 9.0f),
    };
    struct Case {
        const char* What;
        float Z;
        float X;
        TerrainType Expected;
    };
    // The wall 15 ahead is out of reach and the pool 4 ahead is within it. At z 19 the wall starts
    // 1 ahead and its top 1.5 ahead, so the nearer start wins. At 20.2 the wall's start is behind,
    // so the top follows. At 15 both lane segments cover the spot and the pool, which begins
    // later, is expected.
    const Case cases[] = {
        {"far from the wall: the ground it is on", 5.0f, 0.0f, TerrainType::Running},
        {"the wall comes within reach", 20.0f - FormHintSystem::LOOK_AHEAD, 0.0f, TerrainType::Climb},
        {"close to the wall, the ground behind it in reach too: still the wall", 19.0f, 0.0f,
         TerrainType::Climb},
        {"on the wall: the top comes next", 20.2f, 0.0f, TerrainType::Running},
        {"in the next lane the pool", 10.0f, 7.0f, TerrainType::Water},
        {"where the pool overlaps the ground before it: the pool", 15.0f, 7.0f, TerrainType::Water},
        {"in no lane at all", 5.0f, 20.0f, TerrainType::Null},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormHintSystem::GroundAhead(track, {c.X, 0.0f, c.Z}), c.Expected) << c.What;
}
