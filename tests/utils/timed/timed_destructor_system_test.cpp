/*
 * Checks that the system takes DeltaTime off each DestroyTag per run and deletes the entity once
 * the count is zero or less. Each test builds a Destructor, which ties a world, a clock and the
 * system together, tags entities and runs the systems by hand. The clock never moves by itself: a
 * run uses whatever DeltaTime holds at that moment. The last test adds an engine to follow the
 * deletion through to a scene object.
 */
#include "common/headless_engine.h"
#include "frame/ecs/time_service.h"
#include "utils/timed/timed_destructor_system.h"
#include "views/view_hub/scene_view.h"

#include <gtest/gtest.h>

using Modules::Root::ECS::TimeService;
using Modules::Utils::DestroyTag;
using Modules::Utils::TimedDestructorSystem;

namespace {

struct Destructor {
    ecs::World world;
    TimeService time;
    ecs::Systems systems{world};

    explicit Destructor(float dt) {
        time.DeltaTime = dt;
        // The system gets a pointer to `time`, so a DeltaTime changed between runs takes effect in
        // the next run without another Init.
        systems.Inject(&time);
        systems.Add<TimedDestructorSystem>();
        systems.Init();
    }
    ecs::Entity Tagged(float seconds) {
        const ecs::Entity e = world.NewEntity();
        world.Get<DestroyTag>(e).DestroyTime = seconds;
        return e;
    }
    // The run (counted from 1) in which `e` went, or 0 if it outlived `runs` runs.
    int RunsUntilGone(ecs::Entity e, int runs) {
        for (int run = 1; run <= runs; ++run) {
            systems.Run();
            if (!world.IsAlive(e))
                return run;
        }
        return 0;
    }
};

} // namespace

TEST(TimedDestructorSystem, DestroysInTheRunThatTakesTheCountToZeroOrBelow) {
    struct Case {
        float destroyTime, dt;
        int run;
    };
    // 0.5 goes to 0.3, 0.1 and -0.1, so it ends in run 3; 0.25 in steps of 0.125 lands on exactly
    // zero in run 2.
    for (const Case c : {Case{0.5f, 0.2f, 3}, Case{0.0f, 0.2f, 1}, Case{-1.0f, 0.2f, 1}, Case{0.2f, 0.2f, 1},
                         Case{0.25f, 0.125f, 2}, Case{0.0f, 0.0f, 1}}) {
        Destructor d(c.dt);
        const ecs::Entity e = d.Tagged(c.destroyTime);
        EXPECT_EQ(d.RunsUntilGone(e, 10), c.run) << "DestroyTime " << c.destroyTime << ", dt " << c.dt;
    }
}

TEST(TimedDestructorSystem, CountsDownEachTagOnItsOwnAndLeavesOtherComponentsAlone) {
    struct Other {
        int Value = 0;
    };
    Destructor d(0.2f);
    const ecs::Entity soon = d.Tagged(0.3f);
    const ecs::Entity later = d.Tagged(0.5f);
    d.world.Get<Other>(soon).Value = 1;
    const ecs::Entity untagged = d.world.NewEntity();
    d.world.Get<Other>(untagged).Value = 2;

    d.systems.Run();
    EXPECT_NEAR(d.world.Get<DestroyTag>(soon).DestroyTime, 0.1f, 1e-6f);
    EXPECT_NEAR(d.world.Get<DestroyTag>(later).DestroyTime, 0.3f, 1e-6f);
    // Takes 0.1 to -0.1 and 0.3 to 0.1, so the second tag needs one more run.
    d.systems.Run();
    EXPECT_FALSE(d.world.IsAlive(soon)) << "every component goes, not only the tag";
    EXPECT_TRUE(d.world.IsAlive(later));
    d.systems.Run();
    EXPECT_FALSE(d.world.IsAlive(later));
    EXPECT_EQ(d.world.Get<Other>(untagged).Value, 2);
}

TEST(TimedDestructorSystem, GameTimeScaledToZeroHoldsTheCountdown) {
    Destructor d(0.0f);
    const ecs::Entity e = d.Tagged(0.1f);
    EXPECT_EQ(d.RunsUntilGone(e, 5), 0);
    d.time.DeltaTime = 0.1f;
    // The run count starts again with each call, so 1 is the first run after the clock moves.
    EXPECT_EQ(d.RunsUntilGone(e, 5), 1);
}

TEST(TimedDestructorSystem, DestroyingTheEntityDestroysItsSceneObject) {
    testing_support::HeadlessEngine engine;
    Destructor d(0.2f);
    platform::SceneObject& object = engine->CreateObject("effect");
    // `ref` turns false once the object is destroyed; the plain reference `object` cannot tell and
    // must not be used after that.
    platform::Ref<platform::SceneObject> ref(&object);
    const ecs::Entity e = d.Tagged(0.1f);
    auto& view = d.world.Get<Modules::ViewHub::SceneView>(e);
    view.SceneObject = &object;
    view.Transform = object.GetTransform();

    d.systems.Run();
    engine.Steps(1);
    EXPECT_FALSE(d.world.IsAlive(e));
    EXPECT_FALSE(ref) << "the scene object goes at the end of the frame";
}
