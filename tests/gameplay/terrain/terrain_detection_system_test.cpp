/*
 * Pins down which terrain segments a racer is said to stand on. The tests place a racer, run the
 * detection system and read the OnTerrainTag, which holds up to two segment entities. Fixed cases
 * cover the bounds, the order of overlapping segments and the situations without a tag. A last
 * test compares the system with a plain scan over a changing set of random segments.
 */
#include "gameplay/actors/race_world.h"
#include "gameplay/terrain/terrain_detection_system.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace race_test;

namespace {

struct Detection : RaceWorld {
    // The argument false makes the group run in every state, so no race has to be started first.
    Detection() : RaceWorld(false) { Add<TerrainDetectionSystem>(); }
    // Runs the system with the racer at p and leaves the tag in place.
    const OnTerrainTag* At(const Racer& r, const glm::vec3& p) {
        // The last frame is closed here rather than after the run, so that its tag is gone before
        // the new one is made and the new one can still be read. The returned pointer is therefore
        // good until the next call.
        EndFrame();
        Place(r, p);
        Group.Init();
        Group.Run();
        return World.TryGet<OnTerrainTag>(r.Entity);
    }
};

} // namespace

TEST(TerrainDetectionSystem, XBoundsAreInsideAndZBoundsOutside) {
    Detection w;
    const Racer r = w.AddRacer("racer", TerrainType::Running, {0, 0, 0});
    const ecs::Entity segment = w.Segment(TerrainType::Running, 10, 20, -4, 4);
    struct Case {
        glm::vec3 Position;
        bool On;
    };
    // The x bounds -4 and 4 count as on the segment, while z must lie strictly between 10 and 20.
    // Two segments that meet at z = 20 therefore both leave out that exact point.
    const Case cases[] = {
        {{0, 0, 15}, true},       {{-4, 0, 15}, true},    {{4, 0, 15}, true},
        {{4.001f, 0, 15}, false}, {{0, 0, 10}, false},    {{0, 0, 20}, false},
        {{0, 0, 10.01f}, true},   {{0, 0, 19.99f}, true}, {{0, 500, 15}, true}, // height is ignored
    };
    for (const Case& c : cases) {
        const OnTerrainTag* on = w.At(r, c.Position);
        EXPECT_EQ(on != nullptr, c.On) << c.Position.x << ", " << c.Position.y << ", " << c.Position.z;
        if (on) {
            EXPECT_EQ(on->TerrainEntity, segment);
            EXPECT_TRUE(on->SecondTerrainEntity.IsNull());
        }
    }
}

TEST(TerrainDetectionSystem, RecordsTheFirstTwoOverlappingSegmentsInFilterOrder) {
    Detection w;
    const Racer r = w.AddRacer("racer", TerrainType::Running, {0, 0, 0});
    const ecs::Entity a = w.Segment(TerrainType::Running, 0, 12);
    // This one holds neither probed point. It sits between a and b in creation order to show that
    // the first two matches count, not the first two segments.
    w.Segment(TerrainType::Water, 20, 30);
    const ecs::Entity b = w.Segment(TerrainType::Water, 8, 30);
    const ecs::Entity c = w.Segment(TerrainType::Climb, 9, 30);

    // At z = 10 the segments a (0 to 12), b (8 to 30) and c (9 to 30) all match, but the tag has
    // room for two.
    const OnTerrainTag* on = w.At(r, {0, 0, 10});
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->TerrainEntity, a);
    EXPECT_EQ(on->SecondTerrainEntity, b) << "a third match is ignored";

    // Past the end of a at 12, b moves up to first place and c takes the second.
    on = w.At(r, {0, 0, 13});
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->TerrainEntity, b);
    EXPECT_EQ(on->SecondTerrainEntity, c);
}

TEST(TerrainDetectionSystem, ActorsBeyondTheTrackOrInTheClimbUpPauseGetNoTag) {
    Detection w;
    const Racer r = w.AddRacer("racer", TerrainType::Running, {0, 0, 0});
    w.Segment(TerrainType::Running, 0, 10);
    EXPECT_EQ(w.At(r, {0, 0, 10.5f}), nullptr);
    // The tag is attached to the same racer, and z = 5 lies on the segment, so the pause alone
    // explains the missing result.
    w.World.Get<ClimbingUpTag>(r.Entity);
    EXPECT_EQ(w.At(r, {0, 0, 5}), nullptr);
}

TEST(TerrainDetectionSystem, ASegmentOfWidthZeroHoldsOnlyItsCentreLine) {
    Detection w;
    const Racer r = w.AddRacer("racer", TerrainType::Running, {0, 0, 0});
    // With both x bounds at 1.5 the inclusive comparison leaves exactly x = 1.5.
    w.Segment(TerrainType::Running, 0, 10, 1.5f, 1.5f);
    EXPECT_NE(w.At(r, {1.5f, 0, 5}), nullptr);
    EXPECT_EQ(w.At(r, {1.5001f, 0, 5}), nullptr);
    EXPECT_EQ(w.At(r, {1.4999f, 0, 5}), nullptr);
}

// Along a long track with segments coming and going, the tag names what checking every segment in
// filter order would.
TEST(TerrainDetectionSystem, FindsWhatCheckingEverySegmentInFilterOrderFinds) {
    Detection w;
    const Racer r = w.AddRacer("racer", TerrainType::Running, {0, 0, 0});
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(3);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    std::vector<ecs::Entity> segments;
    auto addSegments = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const float start = uniform(0, 400);
            // About one segment in ten is 50 to 200 long, the rest 1 to 15. The long ones overlap
            // many others and reach far from their start, which a lookup by position must cope
            // with.
            const float length = uniform(0, 1) < 0.1f ? uniform(50, 200) : uniform(1, 15);
            const float x = uniform(-6, 6);
            segments.push_back(w.Segment(TerrainType::Running, start, start + length, x - 3, x + 3));
        }
    };
    // The reference answer walks this filter, so its order is the one the system has to follow.
    ecs::Filter<ecs::Inc<Terrain>> inOrder(w.World);
    addSegments(150);
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 60; ++i) {
            // The range starts ten units before the track, so some points lie on no segment and
            // the case without a tag is tested too.
            const glm::vec3 p(uniform(-8, 8), 0, uniform(-10, 420));
            ecs::Entity first, second;
            for (ecs::Entity s : inOrder) {
                // The first match fills first, the next fills second, and the scan stops there.
                // With a single match second stays null, as the tag's second entity must.
                if (!TerrainDetectionSystem::Contains(w.World.Get<Terrain>(s), p.x, p.z))
                    continue;
                (first.IsNull() ? first : second) = s;
                if (!second.IsNull())
                    break;
            }
            const OnTerrainTag* on = w.At(r, p);
            ASSERT_EQ(on != nullptr, !first.IsNull()) << p.x << ", " << p.z;
            if (on) {
                EXPECT_EQ(on->TerrainEntity, first);
                EXPECT_EQ(on->SecondTerrainEntity, second);
            }
        }
        // Deleted entities stay in the list and may be drawn again, so a round removes at most 30.
        for (int i = 0; i < 30; ++i) // some leave, others arrive: the index follows
            w.World.DelEntity(segments[random() % segments.size()]);
        addSegments(30);
    }
}
