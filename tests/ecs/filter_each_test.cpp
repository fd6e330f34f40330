#include "ecs/filter.h"
#include "ecs/world.h"

#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <stdexcept>
#include <vector>

namespace ecs {
static void PrintTo(Entity e, std::ostream* out) {
    *out << e.Index << ':' << e.Gen;
}
} // namespace ecs

namespace {

struct A {
    int Value;
};
struct B {
    int Value;
};
struct C {};

using Abc = ecs::Filter<ecs::Inc<A, B>, ecs::Exc<C>>;

std::vector<ecs::Entity> MakeMatching(ecs::World& world, int n) {
    std::vector<ecs::Entity> made;
    for (int i = 0; i < n; ++i) {
        made.push_back(world.NewEntity());
        world.Get<A>(made.back()).Value = i;
        world.Get<B>(made.back()).Value = -i;
    }
    return made;
}

TEST(FilterEach, HandsOverTheVisitedEntitysOwnComponentsInAnyOrder) {
    ecs::World world;
    Abc filter(world);
    const auto made = MakeMatching(world, 5);
    world.Get<C>(made[1]);

    filter.Each([](B& b, A& a) { b.Value = a.Value * 10; });
    std::vector<ecs::Entity> seen;
    filter.Each([&](ecs::Entity e, const A& a, const B& b) {
        seen.push_back(e);
        EXPECT_EQ(&a, &world.Get<A>(e));
        EXPECT_EQ(b.Value, a.Value * 10);
    });
    EXPECT_EQ(seen, (std::vector<ecs::Entity>{made[0], made[2], made[3], made[4]}));
    EXPECT_EQ(world.Get<B>(made[1]).Value, -1); // excluded: untouched

    int visits = 0;
    filter.Each([&](ecs::Entity) { ++visits; });
    EXPECT_EQ(visits, 4);
    filter.Each([](const A& a, A& same) { EXPECT_EQ(&a, &same); });
}

// The typed walk against the iterator walk, whose rules the filter tests pin: twin worlds get the
// same changes at every visit (newcomers, losses, deaths, returns, nested walks) and must visit alike.
// The first matches fill the end of a page of components (of 256), so newcomers open the next page
// during a walk, and reused indices send the walk back and forth between pages.
TEST(FilterEach, VisitsExactlyAsTheIteratorWalkUnderTheSameChanges) {
    auto play = [](bool typed, std::uint32_t seed) {
        ecs::World world;
        Abc filter(world);
        for (int i = 0; i < 472; ++i)
            world.Get<A>(world.NewEntity()); // never matches: it never gets B
        std::vector<ecs::Entity> entities = MakeMatching(world, 40);
        std::mt19937 random(seed);
        std::vector<ecs::Entity> seen;
        auto change = [&] {
            for (int n = random() % 4; n-- > 0;) {
                const ecs::Entity e = entities[random() % entities.size()];
                switch (random() % 6) {
                case 0:
                    entities.push_back(MakeMatching(world, 1)[0]);
                    break;
                case 1:
                    if (world.IsAlive(e))
                        world.Del<B>(e);
                    break;
                case 2:
                    if (world.IsAlive(e))
                        world.Get<B>(e);
                    break;
                case 3:
                    if (world.IsAlive(e))
                        world.Get<C>(e);
                    break;
                case 4:
                    world.Del<C>(e);
                    break;
                case 5:
                    world.DelEntity(e);
                    break;
                }
            }
        };
        auto walk = [&](auto& self, int depth) -> void {
            auto visit = [&](ecs::Entity e) {
                seen.push_back(e);
                change();
                if (depth < 2 && random() % 16 == 0)
                    self(self, depth + 1);
            };
            if (typed)
                filter.Each([&](ecs::Entity e, const A& a) {
                    EXPECT_EQ(&a, world.TryGet<A>(e));
                    visit(e);
                });
            else
                for (ecs::Entity e : filter)
                    visit(e);
            seen.push_back(ecs::Entity::Null()); // where each walk ends
        };
        for (int round = 0; round < 6; ++round)
            walk(walk, 0);
        return seen;
    };
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const auto byIterator = play(false, seed);
        EXPECT_GT(byIterator.size(), 150u);
        EXPECT_EQ(play(true, seed), byIterator) << "seed " << seed;
    }
}

TEST(FilterEach, AVisitThatThrowsEndsItsWalk) {
    ecs::World world;
    Abc filter(world);
    const auto made = MakeMatching(world, 10);
    EXPECT_THROW(filter.Each([&](ecs::Entity e) {
        if (e == made[2])
            throw std::runtime_error("stop");
        world.Del<B>(e);
    }),
                 std::runtime_error);
    // Once no walk runs, a leaving entry at the end is dropped, not left as a hole for a newcomer.
    world.Del<B>(made[9]);
    const ecs::Entity newcomer = MakeMatching(world, 1)[0];
    std::vector<ecs::Entity> seen;
    filter.Each([&](ecs::Entity e) { seen.push_back(e); });
    EXPECT_EQ(seen, (std::vector<ecs::Entity>{made[2], made[3], made[4], made[5], made[6], made[7], made[8],
                                              newcomer}));
}

TEST(FilterEach, UnboundFilterThrows) {
    Abc unbound;
    EXPECT_THROW(unbound.Each([](ecs::Entity) {}), ecs::EcsError);
}

TEST(FilterChanges, MoveOnWheneverAnEntityJoinsOrLeaves) {
    ecs::World world;
    Abc filter(world);
    const std::uint64_t start = filter.Changes();
    const ecs::Entity e = MakeMatching(world, 1)[0];
    const std::uint64_t joined = filter.Changes();
    EXPECT_GT(joined, start);
    world.Get<A>(e).Value = 7; // a value changes, membership does not
    EXPECT_EQ(filter.Changes(), joined);
    world.Get<C>(e);
    EXPECT_GT(filter.Changes(), joined);
}

// A one-frame step empties the lists that include its type at once; everything else must come out
// as removing the type from the last holder to the first would leave it.
TEST(DelAll, ActsAsRemovingFromTheLastHolderToTheFirst) {
    ecs::World world;
    ecs::Filter<ecs::Inc<A, C>> withC(world);
    ecs::Filter<ecs::Inc<A>, ecs::Exc<C>> withoutC(world);
    std::vector<ecs::Entity> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(world.NewEntity());
        world.Get<C>(made.back());
        if (i % 2 == 0)
            world.Get<A>(made.back()).Value = i; // the others hold only C and die
    }
    std::vector<ecs::Entity> seen;
    for (ecs::Entity e : withC) {
        seen.push_back(e);
        world.DelAll<C>(); // during a walk of a list it empties
    }
    EXPECT_EQ(seen, (std::vector<ecs::Entity>{made[0]}));
    EXPECT_TRUE(withC.IsEmpty());
    EXPECT_EQ(world.CountOf<C>(), 0u);

    std::vector<ecs::Entity> rejoined;
    withoutC.Each([&](ecs::Entity e) { rejoined.push_back(e); });
    EXPECT_EQ(rejoined, (std::vector<ecs::Entity>{made[4], made[2], made[0]}));
    EXPECT_FALSE(world.IsAlive(made[1]));
    EXPECT_FALSE(world.IsAlive(made[3]));
    // Dead indices are reused last in first out: made[1] died last.
    EXPECT_EQ(world.NewEntity().Index, made[1].Index);
    EXPECT_EQ(world.NewEntity().Index, made[3].Index);

    world.Get<C>(made[2]);
    EXPECT_EQ(withC.First(), made[2]); // the emptied list fills again
}

} // namespace
