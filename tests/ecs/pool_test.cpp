// Component storage as seen through the world: where components live, when they are built, reset
// and destroyed.
#include "ecs/pool.h"
#include "ecs/world.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Health {
    int Value;
};

struct Keep {};

// Counts constructions and destructions; the string makes leaks visible to the sanitizers.
struct Tracked {
    static inline int Live = 0;
    Tracked() { ++Live; }
    Tracked(const Tracked&) = delete;
    ~Tracked() { --Live; }
    int Value = 0;
    std::string Text = "a string long enough to live on the heap, not in the object";
};

struct Resettable {
    static inline int Resets = 0;
    static inline int Live = 0;
    Resettable() { ++Live; }
    ~Resettable() { --Live; }
    void AutoReset() {
        ++Resets;
        Value = -1;
        Items.clear();
    }
    int Value = 0;
    std::vector<int> Items;
};

struct alignas(64) Wide {
    float Lanes[16];
};

static_assert(ecs::AutoResettable<Resettable>);
static_assert(!ecs::AutoResettable<Health>);

TEST(Pool, ReferencesSurviveOtherEntitiesComingAndGoing) {
    ecs::World world;
    std::vector<ecs::Entity> entities;
    std::vector<Health*> addresses;
    for (int i = 0; i < 3000; ++i) { // spans many pages
        entities.push_back(world.NewEntity());
        Health& h = world.Get<Health>(entities.back());
        h.Value = i;
        addresses.push_back(&h);
    }
    for (std::size_t i = 0; i < entities.size(); i += 2) // removal order differs from adding order
        world.Del<Health>(entities[entities.size() - 2 - i]);
    for (int i = 0; i < 3000; ++i) // refill the freed indices and grow further
        world.Get<Health>(world.NewEntity()).Value = -1;

    for (std::size_t i = 1; i < entities.size(); i += 2) {
        ASSERT_EQ(world.TryGet<Health>(entities[i]), addresses[i]) << i;
        EXPECT_EQ(addresses[i]->Value, static_cast<int>(i));
    }
}

TEST(Pool, OverAlignedComponentsAreAligned) {
    ecs::World world;
    for (int i = 0; i < 300; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(&world.Get<Wide>(world.NewEntity()));
        ASSERT_EQ(address % alignof(Wide), 0u) << i;
    }
}

// Every way a component can leave its entity, for tests that must hold for all of them.
struct Removal {
    const char* Name;
    std::function<void(ecs::World&, ecs::Entity)> Remove;
};
template <class T> std::vector<Removal> EveryRemovalOf() {
    return {
        {"Del",
         [](ecs::World& w, ecs::Entity e) {
             w.Del<T>(e);
         }},
        {"DelEntity",
         [](ecs::World& w, ecs::Entity e) {
             w.DelEntity(e);
         }},
        {"DelAll",
         [](ecs::World& w, ecs::Entity) {
             w.DelAll<T>();
         }},
        {"Destroy",
         [](ecs::World& w, ecs::Entity) {
             w.Destroy();
         }},
    };
}

TEST(Pool, PlainComponentsAreBuiltOnAddAndDestroyedOnEveryKindOfRemoval) {
    const auto removals = EveryRemovalOf<Tracked>();
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.Name);
        Tracked::Live = 0;
        ecs::World world;
        const ecs::Entity e = world.NewEntity();
        world.Get<Keep>(e);
        world.Get<Tracked>(e).Value = 5;
        world.Get<Tracked>(world.NewEntity());
        EXPECT_EQ(Tracked::Live, 2);
        removal.Remove(world, e);
        EXPECT_FALSE(world.Has<Tracked>(e));
        EXPECT_LE(Tracked::Live, 1);
        if (world.IsAlive(e)) { // the slot is built afresh, not handed back with its old value
            EXPECT_EQ(world.Get<Tracked>(e).Value, 0);
        }
    }
    EXPECT_EQ(Tracked::Live, 0); // worlds going away destroy what is left
}

TEST(Pool, AutoResetRunsBeforeFirstGetAndOnEveryKindOfRemoval) {
    const auto removals = EveryRemovalOf<Resettable>();
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.Name);
        Resettable::Resets = 0;
        ecs::World world;
        const ecs::Entity e = world.NewEntity();
        world.Get<Keep>(e);
        Resettable& r = world.Get<Resettable>(e);
        EXPECT_EQ(Resettable::Resets, 1);
        EXPECT_EQ(r.Value, -1); // reset, not merely value-initialised
        r.Value = 8;
        r.Items = {1, 2, 3};
        removal.Remove(world, e);
        EXPECT_EQ(Resettable::Resets, 2);
        EXPECT_FALSE(world.Has<Resettable>(e));
    }
}

TEST(Pool, AutoResetSlotIsReusedInItsResetStateWithoutAnotherReset) {
    Resettable::Resets = 0;
    Resettable::Live = 0;
    {
        ecs::World world;
        const ecs::Entity e = world.NewEntity();
        world.Get<Keep>(e);
        Resettable* first = &world.Get<Resettable>(e);
        first->Value = 3;
        first->Items.assign(100, 7);
        world.Del<Resettable>(e);
        EXPECT_EQ(Resettable::Live, 1); // kept for reuse

        Resettable& again = world.Get<Resettable>(e);
        EXPECT_EQ(&again, first);
        EXPECT_EQ(again.Value, -1);
        EXPECT_TRUE(again.Items.empty());
        EXPECT_EQ(Resettable::Resets, 2); // first creation and the removal; reuse adds none

        // A new entity on a recycled index reuses the slot too.
        world.DelEntity(e);
        const ecs::Entity next = world.NewEntity();
        ASSERT_EQ(next.Index, e.Index);
        EXPECT_EQ(world.Get<Resettable>(next).Value, -1);
        EXPECT_EQ(Resettable::Resets, 3);
    }
    EXPECT_EQ(Resettable::Live, 0);
}

} // namespace
