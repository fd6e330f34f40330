/*
 * Pins the exact frame in which an object with a life time is destroyed: it is stepped through the
 * last frame it should survive, then through one more.
 */
#include "effects_fixture.h"

#include <gtest/gtest.h>

using nlohmann::json;
using platform::Ref;
using platform::SceneObject;

TEST(DestroyInTime, DestroysItsWholeObjectOnceItsLifeTimeOfGameTimeHasPassed) {
    struct Case {
        float LifeTime;
        float TimeScale;
        // With 0.1 s at scale 1, six frames add only 5 / 60 = 0.083 s and the seventh reaches 0.1.
        // At scale 0.5, twelve add 11 / 120 = 0.092 s and the thirteenth reaches it.
        int FramesAlive; // frames of 1/60 s it outlives; game time starts moving in the second frame
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0}, // gone as soon as its routine resumes, in the first frame
        {-1.0f, 1.0f, 0},
        {0.1f, 1.0f, 6},
        {0.1f, 0.5f, 12}, // game time, not real time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("LifeTime " + std::to_string(c.LifeTime) + ", time scale " +
                     std::to_string(c.TimeScale));
        utils_tests::EffectsWorld w;
        w.engine->Time().SetTimeScale(c.TimeScale);
        SceneObject& spark =
            w.Spawn({{"name", "spark"},
                     {"behaviours", {{{"type", "DestroyInTime"}, {"fields", {{"LifeTime", c.LifeTime}}}}}},
                     {"children", {{{"name", "glow"}}}}});
        // Taken before stepping, since the plain reference to the object must not be used once it
        // is gone.
        const Ref<SceneObject> root(&spark), child(&spark.Child(0));
        w.engine.Steps(c.FramesAlive);
        EXPECT_TRUE(root) << "too early";
        w.engine.Steps(1);
        EXPECT_FALSE(root);
        EXPECT_FALSE(child) << "its children go with it";
    }
}

TEST(DestroyInTime, DefaultsToOneSecond) {
    utils_tests::EffectsWorld w;
    SceneObject& spark = w.Spawn({{"name", "spark"}, {"behaviours", {{{"type", "DestroyInTime"}}}}});
    const Ref<SceneObject> root(&spark);
    // 60 frames make 59 / 60 s of game time; the 61st completes the second.
    w.engine.Steps(60);
    EXPECT_TRUE(root);
    w.engine.Steps(1);
    EXPECT_FALSE(root);
}
