/*
 * Pins the rules of ECS filters: which entities are listed, in what order, and what a walk sees
 * when the world changes under it. The first group changes components between walks, and a long
 * random run compares the filter with a simple ordered model. The second group changes the world
 * from inside the loop body. The rules these share are that an entity joins at the end when it
 * comes to match, that leaving keeps the others in order, and that a walk skips those that left
 * and does not reach those that joined after it began.
 */
#include "ecs/filter.h"
#include "ecs/world.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace ecs {
// Placed in the entity's own namespace so that GoogleTest finds it by argument-dependent lookup
// and prints index and generation in failures.
static void PrintTo(Entity e, std::ostream* out) {
    *out << e.Index << ':' << e.Gen;
}
} // namespace ecs

namespace {

struct A {
    int Value;
};
struct B {};
struct C {};

using Abc = ecs::Filter<ecs::Inc<A, B>, ecs::Exc<C>>;

// Collects one complete walk in visiting order. The body changes nothing, so the result is the
// filter's current list.
template <class F> std::vector<ecs::Entity> Walk(const F& filter) {
    std::vector<ecs::Entity> seen;
    for (ecs::Entity e : filter)
        seen.push_back(e);
    return seen;
}

// n entities with A and B, made in order.
std::vector<ecs::Entity> MakeMatching(ecs::World& world, int n) {
    // Kept in creation order, which is also the join order: each entity is completed with B before
    // the next one is made.
    std::vector<ecs::Entity> made;
    for (int i = 0; i < n; ++i) {
        made.push_back(world.NewEntity());
        world.Get<A>(made.back()).Value = i;
        world.Get<B>(made.back());
    }
    return made;
}

TEST(Filter, SeesExactlyTheEntitiesWithAllIncludedAndNoExcluded) {
    ecs::World world;
    Abc filter(world);
    EXPECT_TRUE(filter.IsEmpty());
    EXPECT_EQ(filter.First(), ecs::Entity::Null());

    // Adds the components one at a time, so with all three flags set the entity matches for a
    // moment after B and leaves again on C.
    auto make = [&](bool a, bool b, bool c) {
        const ecs::Entity e = world.NewEntity();
        if (a)
            world.Get<A>(e);
        if (b)
            world.Get<B>(e);
        if (c)
            world.Get<C>(e);
        return e;
    };
    make(true, false, false);
    make(false, true, false);
    const ecs::Entity ab = make(true, true, false);
    make(true, true, true);
    make(false, true, true);
    const ecs::Entity ab2 = make(true, true, false);

    // Of the six combinations only the two with A and B and without C remain.
    EXPECT_EQ(Walk(filter), (std::vector<ecs::Entity>{ab, ab2}));
    EXPECT_EQ(filter.Count(), 2u);
    EXPECT_FALSE(filter.IsEmpty());
    EXPECT_EQ(filter.First(), ab);
}

TEST(Filter, VisitsInTheOrderEntitiesCameToMatch) {
    ecs::World world;
    Abc filter(world);
    std::vector<ecs::Entity> e;
    for (int i = 0; i < 5; ++i) {
        e.push_back(world.NewEntity());
        // With A alone none of them matches yet, so creation order has no influence on the list.
        world.Get<A>(e[i]);
    }
    for (int i : {3, 1, 4, 0, 2}) // the last missing include decides the moment
        world.Get<B>(e[i]);
    EXPECT_EQ(Walk(filter), (std::vector<ecs::Entity>{e[3], e[1], e[4], e[0], e[2]}));

    world.Del<B>(e[4]); // leaving keeps the others in place
    EXPECT_EQ(Walk(filter), (std::vector<ecs::Entity>{e[3], e[1], e[0], e[2]}));
    world.Get<C>(e[3]); // an excluded component is a way of leaving
    world.Get<B>(e[4]); // coming back means joining at the end
    world.Del<C>(e[3]); // so does losing the excluded component
    // Without e[3] the list was 1, 0, 2; then e[4] came back, and e[3] after it, giving 1, 0, 2,
    // 4, 3.
    EXPECT_EQ(Walk(filter), (std::vector<ecs::Entity>{e[1], e[0], e[2], e[4], e[3]}));
    EXPECT_EQ(filter.First(), e[1]);
}

// The components are completed in the order 2, 0, 3, 1, but a filter bound afterwards has no
// record of that and lists by index. Entities that match later are appended as usual.
TEST(Filter, BoundLateItListsWhatAlreadyMatchesByIndexThenJoinOrder) {
    ecs::World world;
    std::vector<ecs::Entity> e;
    for (int i = 0; i < 4; ++i)
        e.push_back(world.NewEntity());
    for (int i : {2, 0, 3, 1}) {
        world.Get<B>(e[i]);
        world.Get<A>(e[i]);
    }
    Abc filter(world);
    EXPECT_EQ(Walk(filter), e);
    const ecs::Entity later = world.NewEntity();
    world.Get<A>(later);
    world.Get<B>(later);
    EXPECT_EQ(Walk(filter).back(), later);
}

TEST(Filter, BoundBeforeAnyComponentExistsSeesLaterOnes) {
    ecs::World world;
    // Default-made and therefore unbound; no entity has held A or C when it is bound, so the
    // filter has to cope with types the world has not met.
    ecs::Filter<ecs::Inc<A>, ecs::Exc<C>> filter;
    EXPECT_FALSE(filter.IsBound());
    filter.Bind(world);
    EXPECT_EQ(filter.GetWorld(), &world);
    const ecs::Entity e = world.NewEntity();
    world.Get<A>(e);
    EXPECT_EQ(Walk(filter), (std::vector<ecs::Entity>{e}));
}

TEST(Filter, FiltersOfTheSameTypesAgree) {
    ecs::World world;
    Abc first(world);
    const auto made = MakeMatching(world, 3);
    // The same types in another order must give the same membership and the same visiting order.
    ecs::Filter<ecs::Inc<B, A>, ecs::Exc<C>> swapped(world);
    Abc second(world);
    // Changed after all three filters are bound, so each has to follow the change and not merely
    // start out right.
    world.Get<C>(made[1]);
    EXPECT_EQ(Walk(first), Walk(second));
    EXPECT_EQ(Walk(first), Walk(swapped));
    EXPECT_EQ(Walk(first), (std::vector<ecs::Entity>{made[0], made[2]}));
}

TEST(Filter, UnboundFilterThrowsWhenUsed) {
    Abc filter;
    EXPECT_THROW(filter.Count(), ecs::EcsError);
    EXPECT_THROW(filter.First(), ecs::EcsError);
    EXPECT_THROW((void)filter.begin(), ecs::EcsError);
}

// Random operations against a plain model of the documented rules, including the order.
template <int N> struct Filler {};

// Makes `count` pools in the world before anything else, so that the types used afterwards find the
// world's per-entity bits given out (a world has 64) and are looked up through their pools instead.
template <int... N> void MakePools(ecs::World& world, int count, std::integer_sequence<int, N...>) {
    // One entity carries all the fillers, each Get making the pool of its type. Deleting it leaves
    // the pools behind and no filler on any living entity.
    const ecs::Entity e = world.NewEntity();
    ((N < count ? static_cast<void>(world.Get<Filler<N>>(e)) : static_cast<void>(0)), ...);
    world.DelEntity(e);
}

TEST(Filter, RandomOperationsMatchTheModel) {
    // Holds the expected list in a plain vector. Update appends on joining, erases in place on
    // leaving and does nothing when membership is unchanged, so calling it after every operation
    // is enough.
    struct Model {
        std::vector<ecs::Entity> Order; // join order
        void Update(ecs::Entity e, bool matches) {
            const auto at = std::find(Order.begin(), Order.end(), e);
            if (matches && at == Order.end())
                Order.push_back(e);
            if (!matches && at != Order.end())
                Order.erase(at);
        }
    };
    // Runs one seeded sequence of operations on the world and the model together and returns the
    // final order, so two runs can be compared.
    auto play = [](ecs::World& world, Abc& filter, std::uint32_t seed) {
        Model model;
        std::mt19937 random(seed);
        std::vector<ecs::Entity> entities;
        for (int step = 0; step < 4000; ++step) {
            // The first step always creates an entity, since the pick below needs a list that is
            // not empty; after that about one step in eight does.
            if (entities.empty() || random() % 8 == 0) {
                entities.push_back(world.NewEntity());
                world.Get<A>(entities.back());
            }
            const ecs::Entity e = entities[random() % entities.size()];
            // Dead handles stay in the list and may be picked again; such a step ends before any
            // operation.
            if (!world.IsAlive(e))
                continue;
            if (step % 500 == 499) {
                world.DelAll<B>(); // every match loses B; the ones that had only B die
                // Matching needs B, so removing B everywhere leaves the model with nothing,
                // whatever its order was.
                model.Order.clear();
                continue;
            }
            switch (random() % 7) {
            case 0:
                world.Get<A>(e);
                break;
            case 1:
                world.Get<B>(e);
                break;
            case 2:
                world.Get<C>(e);
                break;
            case 3:
                world.Del<A>(e);
                break;
            case 4:
                world.Del<B>(e);
                break;
            case 5:
                world.Del<C>(e);
                break;
            case 6:
                world.DelEntity(e);
                break;
            }
            // Asks the world afterwards instead of predicting each case, so one formula serves all
            // seven operations, deletion included.
            model.Update(e, world.Has<A>(e) && world.Has<B>(e) && !world.Has<C>(e));
            // Compares from time to time as well as at the end, which places a failure near the
            // step that caused it.
            if (step % 97 == 0) {
                EXPECT_EQ(Walk(filter), model.Order) << "step " << step;
                EXPECT_EQ(filter.Count(), model.Order.size());
            }
        }
        EXPECT_EQ(Walk(filter), model.Order);
        return Walk(filter);
    };
    // 0: A, B and C have bits; 63: only A has; 64: none has.
    for (int poolsBefore : {0, 63, 64}) {
        SCOPED_TRACE(poolsBefore);
        ecs::World world;
        // Sixty-four filler types are available, and the count decides how many of them really get
        // a pool.
        MakePools(world, poolsBefore, std::make_integer_sequence<int, 64>{});
        Abc filter(world);
        ecs::World twin;
        Abc twinFilter(twin);
        const auto order = play(world, filter, 1234);
        EXPECT_FALSE(order.empty());
        // The twin had no pools made beforehand, so equal results also show that the way types are
        // looked up does not affect the order.
        EXPECT_EQ(play(twin, twinFilter, 1234), order); // same operations, same order
    }
}

// The walk keeps the end it had at the start. Of the four original entries the last leaves during
// the first visit, so three are seen, although the filter grows far beyond that.
TEST(FilterWalk, EntitiesThatComeToMatchDuringTheWalkAreNotVisited) {
    ecs::World world;
    Abc filter(world);
    const auto made = MakeMatching(world, 4);
    const ecs::Entity waiting = world.NewEntity();
    world.Get<A>(waiting);
    world.Get<B>(waiting);
    world.Get<C>(waiting);

    std::vector<ecs::Entity> seen;
    for (ecs::Entity e : filter) {
        seen.push_back(e);
        if (e == made[0])
            world.Del<B>(made[3]);    // the last entry leaves: its place must not go to a newcomer
        // Runs on every visit but changes something only on the first, as C is gone after that.
        world.Del<C>(waiting);        // comes to match
        for (int i = 0; i < 100; ++i) // brand new; enough of them to regrow the list many times
            MakeMatching(world, 1);
    }
    EXPECT_EQ(seen, (std::vector<ecs::Entity>{made[0], made[1], made[2]}));
    // Three of the first four, the waiting one, and 100 newcomers on each of three visits: 304 in
    // all.
    EXPECT_EQ(filter.Count(), 3u + 1u + 3u * 100u);
    EXPECT_EQ(Walk(filter).size(), filter.Count()); // the next walk sees them all
}

// Three entries ahead leave in three different ways, and the current one dies too. The walk must
// still step on from the dead entity's place and reach made[4] and made[5].
TEST(FilterWalk, EntitiesThatStopMatchingBeforeBeingReachedAreSkipped) {
    ecs::World world;
    Abc filter(world);
    const auto made = MakeMatching(world, 6);
    std::vector<ecs::Entity> seen;
    for (ecs::Entity e : filter) {
        seen.push_back(e);
        if (e == made[0]) {
            world.Del<A>(made[1]);    // loses an include
            world.Get<C>(made[2]);    // gains an exclude
            world.DelEntity(made[3]); // dies
            world.DelEntity(made[0]); // the current entity itself
        }
    }
    EXPECT_EQ(seen, (std::vector<ecs::Entity>{made[0], made[4], made[5]}));
}

TEST(FilterWalk, NothingIsVisitedTwice) {
    ecs::World world;
    Abc filter(world);
    const auto made = MakeMatching(world, 4);
    std::vector<ecs::Entity> seen;
    for (ecs::Entity e : filter) {
        seen.push_back(e);
        // Leave and come back: the visited entity and one not yet reached.
        world.Del<B>(e);
        // Coming back means joining at the end, past what this walk covers, so the visited entity
        // is not met a second time.
        world.Get<B>(e);
        if (e == made[0]) {
            world.Del<B>(made[2]);
            world.Get<B>(made[2]);
        }
    }
    // made[2] left before it was reached and came back as a newcomer, so this walk misses it while
    // the filter still counts all four.
    EXPECT_EQ(seen, (std::vector<ecs::Entity>{made[0], made[1], made[3]}));
    EXPECT_EQ(filter.Count(), 4u);
}

TEST(FilterWalk, DeletingEveryEntityDuringTheWalkIsSafe) {
    ecs::World world;
    Abc filter(world);
    const auto made = MakeMatching(world, 50);
    int visits = 0;
    for (ecs::Entity e : filter) {
        ++visits;
        EXPECT_TRUE(world.IsAlive(e));
        // Deletes the whole group with the same index remainder, the current entity included. The
        // group is gone after its first visit, so no handle is deleted twice, and seven remainders
        // give seven visits.
        for (ecs::Entity other : made)
            if (other.Index % 7 == e.Index % 7)
                world.DelEntity(other);
    }
    EXPECT_EQ(visits, 7);
    EXPECT_TRUE(filter.IsEmpty());
    EXPECT_EQ(world.AliveCount(), 0u);
}

TEST(FilterWalk, NestedWalksOfTheSameFilter) {
    ecs::World world;
    Abc filter(world);
    const auto made = MakeMatching(world, 4);
    // Stays null until the outer walk has finished its inner walk for made[1].
    ecs::Entity late;
    std::vector<std::pair<ecs::Entity, ecs::Entity>> pairs;
    for (ecs::Entity outer : filter) {
        // Each inner walk starts afresh and fixes its own end, independent of the outer one that
        // is still open.
        for (ecs::Entity inner : filter) {
            pairs.emplace_back(outer, inner);
            if (outer == made[0] && inner == made[1])
                world.DelEntity(made[2]); // both walks skip it from here on
        }
        if (outer == made[1])
            late = MakeMatching(world, 1)[0]; // seen by later inner walks, never by the outer one
    }
    // The first inner walk loses made[2] before reaching it, and so does the outer walk. The
    // newcomer appears only in the inner walk that begins after it was made, the one for made[3].
    const std::vector<std::pair<ecs::Entity, ecs::Entity>> expected = {
        {made[0], made[0]}, {made[0], made[1]}, {made[0], made[3]}, {made[1], made[0]}, {made[1], made[1]},
        {made[1], made[3]}, {made[3], made[0]}, {made[3], made[1]}, {made[3], made[3]}, {made[3], late}};
    EXPECT_EQ(pairs, expected);
}

TEST(FilterWalk, LeavingAWalkEarlyKeepsTheListCorrect) {
    ecs::World world;
    Abc filter(world);
    const auto made = MakeMatching(world, 10);
    for (ecs::Entity e : filter) {
        for (int i = 0; i < 8; ++i) // most entries become holes while the walk is open
            world.Del<B>(made[i]);
        (void)e;
        // Leaves without reaching the end of the walk, so the list has to recover from its holes
        // without a completed pass.
        break;
    }
    EXPECT_EQ(Walk(filter), (std::vector<ecs::Entity>{made[8], made[9]}));
    world.Get<B>(made[0]);
    // The returning entity goes to the end and not into the place it had before.
    EXPECT_EQ(Walk(filter), (std::vector<ecs::Entity>{made[8], made[9], made[0]}));
}

TEST(FilterWalk, DestroyingTheWorldEndsTheWalk) {
    ecs::World world;
    Abc filter(world);
    MakeMatching(world, 5);
    int visits = 0;
    for (ecs::Entity e : filter) {
        ++visits;
        (void)e;
        // Takes all five entities away while the loop is open. The world object itself still
        // exists, so stepping on and asking the filter afterwards must work and find nothing.
        world.Destroy();
    }
    EXPECT_EQ(visits, 1);
    EXPECT_TRUE(filter.IsEmpty());
}

} // namespace
