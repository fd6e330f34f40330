/*
 * Checks the life of entities and their components in a world, and what handles, filters and world
 * references report afterwards. A handle pairs an index with a generation; indices are reused, so
 * the generation tells a live entity from an earlier one in the same slot. Queries and removals on
 * a dead handle are harmless, while Get, which would add a component, throws. Destroying a world
 * empties it for good but leaves it able to answer queries until it is freed.
 */
#include "ecs/filter.h"
#include "ecs/world.h"
#include "ecs/world_ref.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Position {
    float X;
    float Y;
};
struct Speed {
    float Value;
};
struct Tag {};

TEST(Entity, NullIsGenerationZero) {
    EXPECT_TRUE(ecs::Entity::Null().IsNull());
    // The generation alone decides: index 7 with generation 0 is null, index 0 with generation 1
    // is not.
    EXPECT_TRUE((ecs::Entity{7, 0}).IsNull());
    EXPECT_FALSE((ecs::Entity{0, 1}).IsNull());
    EXPECT_EQ((ecs::Entity{3, 2}), (ecs::Entity{3, 2}));
    EXPECT_NE((ecs::Entity{3, 2}), (ecs::Entity{3, 3}));
    // Index 0 is an ordinary slot, yet the null handle must not name the entity living there.
    ecs::World world;
    const ecs::Entity first = world.NewEntity();
    world.Get<Tag>(first);
    EXPECT_EQ(first.Index, 0u);
    EXPECT_FALSE(first.IsNull());
    EXPECT_FALSE(world.IsAlive(ecs::Entity::Null()));
    EXPECT_FALSE(world.Has<Tag>(ecs::Entity::Null()));
}

TEST(World, GetAddsValueInitialisedComponentOnceAndHasSeesIt) {
    ecs::World world;
    const ecs::Entity e = world.NewEntity();
    EXPECT_FALSE(e.IsNull());
    EXPECT_TRUE(world.IsAlive(e));
    EXPECT_EQ(world.ComponentCount(e), 0);
    EXPECT_FALSE(world.Has<Position>(e));
    EXPECT_EQ(world.TryGet<Position>(e), nullptr);

    Position& p = world.Get<Position>(e);
    // Position has no default member values, so the zeros come from how the world builds the
    // component.
    EXPECT_EQ(p.X, 0.0f);
    EXPECT_EQ(p.Y, 0.0f);
    p.X = 4.0f;
    // A second Get returns the existing component at the same address instead of building another.
    EXPECT_EQ(&world.Get<Position>(e), &p);
    EXPECT_EQ(world.TryGet<Position>(e), &p);
    EXPECT_EQ(std::as_const(world).TryGet<Position>(e), &p);
    EXPECT_TRUE(world.Has<Position>(e));
    EXPECT_FALSE(world.Has<Speed>(e));
    EXPECT_EQ(world.ComponentCount(e), 1);
    world.Get<Speed>(e);
    world.Get<Tag>(e);
    EXPECT_EQ(world.ComponentCount(e), 3);
    EXPECT_EQ(world.CountOf<Position>(), 1u);
}

TEST(World, EntityWithoutComponentsLivesUntilDeletedOrItLosesItsLastComponent) {
    ecs::World world;
    const ecs::Entity bare = world.NewEntity();
    const ecs::Entity used = world.NewEntity();
    world.Get<Position>(used);
    world.Get<Speed>(used);

    // An entity dies when a component is actually taken from it and none remain. Having none to
    // begin with is not enough, or this call would delete bare.
    world.Del<Speed>(bare); // absent: nothing happens, the bare entity stays
    EXPECT_TRUE(world.IsAlive(bare));

    world.Del<Tag>(used); // absent
    world.Del<Position>(used);
    EXPECT_TRUE(world.IsAlive(used));
    EXPECT_EQ(world.ComponentCount(used), 1);
    world.Del<Speed>(used);
    EXPECT_FALSE(world.IsAlive(used));
    EXPECT_EQ(world.ComponentCount(used), 0);
    EXPECT_EQ(world.AliveCount(), 1u);

    world.DelEntity(bare);
    EXPECT_FALSE(world.IsAlive(bare));
    EXPECT_EQ(world.AliveCount(), 0u);
}

TEST(World, RecycledIndexGetsNewGenerationAndOldHandlesStayDead) {
    ecs::World world;
    const ecs::Entity old = world.NewEntity();
    world.Get<Position>(old).X = 9.0f;
    world.DelEntity(old);

    const ecs::Entity fresh = world.NewEntity();
    // The checks below mean something only if both handles share an index, so the test stops here
    // otherwise.
    ASSERT_EQ(fresh.Index, old.Index);
    EXPECT_NE(fresh.Gen, old.Gen);
    EXPECT_FALSE(world.IsAlive(old));
    EXPECT_TRUE(world.IsAlive(fresh));
    EXPECT_FALSE(world.Has<Position>(fresh)); // the old entity's components went with it

    world.Get<Position>(fresh).X = 1.0f;
    EXPECT_FALSE(world.Has<Position>(old));
    EXPECT_EQ(world.TryGet<Position>(old), nullptr);
    EXPECT_EQ(world.ComponentCount(old), 0);
    // Old and fresh differ only in generation; ignoring it would strip or delete the new entity
    // here.
    world.Del<Position>(old);
    world.DelEntity(old);
    EXPECT_TRUE(world.IsAlive(fresh));
    EXPECT_EQ(world.Get<Position>(fresh).X, 1.0f);
}

TEST(World, GetOnHandleThatNamesNoLiveEntityThrows) {
    ecs::World world;
    const ecs::Entity deleted = world.NewEntity();
    world.DelEntity(deleted);
    const ecs::Entity recycledOld = world.NewEntity();
    world.Get<Tag>(recycledOld);
    world.Del<Tag>(recycledOld); // dies; the index comes back below under a new generation
    world.NewEntity();

    const struct {
        const char* Name;
        ecs::Entity Handle;
    } cases[] = {{"null", ecs::Entity::Null()},
                 {"never made", ecs::Entity{40, 1}},
                 {"deleted", deleted},
                 {"recycled", recycledOld}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(world.Get<Position>(c.Handle), ecs::EcsError);
        EXPECT_FALSE(world.Has<Position>(c.Handle));
    }
    EXPECT_EQ(world.CountOf<Position>(), 0u); // a failed Get adds nothing
}

TEST(World, SameOperationsGiveSameHandles) {
    auto script = [](ecs::World& world) {
        std::vector<ecs::Entity> made;
        for (int i = 0; i < 20; ++i) {
            made.push_back(world.NewEntity());
            world.Get<Tag>(made.back());
            // Deletes while creating, so later handles depend on the order in which indices are
            // reused. At i = 0 the entity just made goes, at i = 3 made[1], at i = 6 made[3].
            if (i % 3 == 0)
                world.DelEntity(made[i / 2]);
        }
        return made;
    };
    ecs::World a;
    ecs::World b;
    EXPECT_EQ(script(a), script(b));
}

TEST(World, DestroyRemovesEverythingAndLeavesTheWorldFinished) {
    ecs::World world;
    ecs::Filter<ecs::Inc<Position>> positions(world);
    const ecs::Entity e = world.NewEntity();
    world.Get<Position>(e);
    // Has no components, so Destroy must also remove entities that no component storage knows
    // about.
    world.NewEntity();

    world.Destroy();
    EXPECT_TRUE(world.IsDestroyed());
    EXPECT_EQ(world.AliveCount(), 0u);
    EXPECT_FALSE(world.IsAlive(e));
    EXPECT_FALSE(world.Has<Position>(e));
    EXPECT_EQ(world.TryGet<Position>(e), nullptr);
    EXPECT_EQ(world.CountOf<Position>(), 0u);
    // The filter was bound while the world was in use and stays usable after it is destroyed,
    // simply matching nothing.
    EXPECT_TRUE(positions.IsEmpty());
    EXPECT_EQ(positions.First(), ecs::Entity::Null());
    // Removals on a destroyed world do nothing, so cleanup code may run late; the calls below that
    // would add something throw instead.
    world.Del<Position>(e);
    world.DelEntity(e);
    world.DelAll<Position>();

    EXPECT_THROW(world.NewEntity(), ecs::EcsError);
    EXPECT_THROW(world.Get<Position>(e), ecs::EcsError);
    ecs::Filter<ecs::Inc<Speed>> late;
    EXPECT_THROW(late.Bind(world), ecs::EcsError);
    world.Destroy(); // again: nothing left to do
    EXPECT_TRUE(world.IsDestroyed());
}

TEST(World, ErrorsSayWhatToDo) {
    ecs::World world;
    try {
        world.Get<Tag>(ecs::Entity::Null());
        FAIL();
    } catch (const ecs::EcsError& error) {
        // Only a fragment is matched, which leaves the rest of the wording free to change.
        EXPECT_NE(std::string(error.what()).find("null entity"), std::string::npos) << error.what();
    }
    world.Destroy();
    try {
        world.NewEntity();
        FAIL();
    } catch (const ecs::EcsError& error) {
        EXPECT_NE(std::string(error.what()).find("destroyed"), std::string::npos) << error.what();
    }
}

} // namespace

TEST(WorldRef, ReadsAsTheWorldWhileItLivesAndAsNullOnceItIsGone) {
    ecs::WorldRef empty;
    EXPECT_FALSE(empty);
    auto world = std::make_unique<ecs::World>();
    ecs::WorldRef ref = world.get();
    // Copied while the world lives, to show that a copy notices the end of the world just as the
    // first reference does.
    const ecs::WorldRef copy = ref;
    EXPECT_EQ(ref.Get(), world.get());
    EXPECT_TRUE(copy);
    world->Destroy();
    EXPECT_TRUE(ref) << "a destroyed world still answers queries until it is freed";
    // Freeing the world is what turns references null; Destroy alone did not.
    world.reset();
    EXPECT_FALSE(ref);
    EXPECT_EQ(copy.Get(), nullptr);
}
