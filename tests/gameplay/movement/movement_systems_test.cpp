/*
 * Checks the movement systems by putting a tag with a speed or target on one racer, running a
 * frame and reading its position. Movers adds the five systems to a RaceWorld, and the tag on the
 * racer decides which of them acts. A full step is speed times DeltaTime.
 */
#include "gameplay/actors/race_world.h"
#include "gameplay/movement/climbing_system.h"
#include "gameplay/movement/climbing_up_system.h"
#include "gameplay/movement/flying_system.h"
#include "gameplay/movement/moving_system.h"
#include "gameplay/movement/swimming_system.h"

#include <gtest/gtest.h>

using namespace race_test;

namespace {

struct Movers : RaceWorld {
    explicit Movers(bool playing = true) : RaceWorld(playing) {
        Add<MovingSystem>();
        Add<FlyingSystem>();
        Add<SwimmingSystem>();
        Add<ClimbingSystem>();
        Add<ClimbingUpSystem>();
        // Three different coordinates make a mix-up of axes visible.
        racer = AddRacer("racer", TerrainType::Running, {1, 2, 3});
        // At speed 10 this gives a step of 0.2 per frame.
        Time.DeltaTime = 0.02f;
    }
    glm::vec3 Position() const { return PositionOf(racer); }
    // The landing point is passed as the transform of a scene object, so Point has to make one
    // first.
    void Fly(float speed, const glm::vec3& landing) {
        FlyingTag& fly = World.Get<FlyingTag>(racer.Entity);
        fly.Speed = speed;
        fly.FinalPoint = Point("landing", landing).GetTransform();
    }
    // The second point lies one unit further along z than the top.
    void Climb(float speed, const glm::vec3& top) {
        ClimbingTag& climb = World.Get<ClimbingTag>(racer.Entity);
        climb.Speed = speed;
        climb.FinalPoint = Point("top", top).GetTransform();
        climb.FinalUpPoint = Point("up", top + glm::vec3(0, 0, 1)).GetTransform();
    }
    Racer racer;
};

} // namespace

TEST(MovementSystems, RunningAndSwimmingGoStraightAlongTheTrack) {
    for (bool swim : {false, true}) {
        Movers w;
        // If the systems moved the racer along its facing, x would change; the checks below want
        // only z to grow, from 3 to 3.2.
        w.racer.Root->GetTransform().SetRotation(glm::angleAxis(1.2f, glm::vec3(0, 1, 0))); // facing aside
        if (swim)
            w.World.Get<SwimmingTag>(w.racer.Entity).Speed = 10;
        else
            w.World.Get<MovingTag>(w.racer.Entity).Speed = 10;
        w.Frame();
        EXPECT_FLOAT_EQ(w.Position().x, 1);
        EXPECT_FLOAT_EQ(w.Position().y, 2);
        EXPECT_FLOAT_EQ(w.Position().z, 3.2f);
    }
}

TEST(MovementSystems, AGliderHeadsForTheLandingPointAtItsOwnXAndLandsWithoutOvershoot) {
    Movers w;
    w.Fly(10, {7, 2, 4}); // target (1, 2, 4): 1 ahead
    w.Frame();
    EXPECT_NEAR(w.Position().z, 3.2f, 1e-5f);
    // The landing point has x 7, but the racer keeps its own 1.
    EXPECT_FLOAT_EQ(w.Position().x, 1);

    w.Place(w.racer, {1, 2, 3.9f}); // 0.1 left, 0.2 per frame
    w.Fly(10, {7, 2, 4});
    w.Frame();
    // Compared exactly: when the step is longer than the way left, the racer is put on the target
    // itself.
    EXPECT_EQ(w.Position(), glm::vec3(1, 2, 4));

    w.Place(w.racer, {1, 5, 3}); // diagonal: down 3 and ahead 4, 5 in all
    w.Fly(25, {0, 2, 7});
    w.Frame();
    // The step is 25 * 0.02 = 0.5, shared out along the 3-4-5 triangle: 3/5 of it down is 0.3 and
    // 4/5 ahead is 0.4.
    EXPECT_NEAR(w.Position().y, 5 - 0.3f, 1e-5f);
    EXPECT_NEAR(w.Position().z, 3 + 0.4f, 1e-5f);

    const glm::vec3 before = w.Position();
    w.Fly(0, {0, 2, 7});
    w.Frame();
    EXPECT_EQ(w.Position(), before) << "speed 0 does not move";
}

TEST(MovementSystems, AClimberIsPulledOntoTheWallFaceAndStopsExactlyAtTheTop) {
    Movers w;
    w.Place(w.racer, {1, 0, 3}); // 2 in front of the face
    w.Climb(5, {-2, 4, 5});
    w.Frame();
    // Depth is not limited by the step: z goes from 3 to 5 in one frame, while a full step is only
    // 5 * 0.02 = 0.1.
    EXPECT_FLOAT_EQ(w.Position().z, 5) << "on the face after the first frame";
    EXPECT_FLOAT_EQ(w.Position().x, 1);
    EXPECT_GT(w.Position().y, 0);
    EXPECT_LT(w.Position().y, 0.1f);

    w.Place(w.racer, {1, 3.95f, 5}); // 0.05 left, 0.1 per frame
    w.Climb(5, {-2, 4, 5});
    w.Frame();
    // The height stops at 4 and not at 4.05, and x stays 1 although the top has -2.
    EXPECT_EQ(w.Position(), glm::vec3(1, 4, 5));
}

TEST(MovementSystems, WithNoTimePassingOnlyTheClimbersDepthChanges) {
    Movers w;
    w.Time.DeltaTime = 0;
    w.World.Get<MovingTag>(w.racer.Entity).Speed = 10;
    w.Frame();
    w.World.Get<SwimmingTag>(w.racer.Entity).Speed = 10;
    w.Frame();
    w.Fly(10, {1, 0, 9});
    w.Frame();
    EXPECT_EQ(w.Position(), glm::vec3(1, 2, 3));
    w.Climb(10, {1, 8, 5});
    w.Frame();
    // Height stays at 2 because the step is zero, while z is set to the wall's 5 without any time
    // passing.
    EXPECT_EQ(w.Position(), glm::vec3(1, 2, 5));
}

TEST(MovementSystems, TheClimbUpPauseEndsInTheFifthFrameOfQuarterSeconds) {
    Movers w;
    w.Time.DeltaTime = 0.25f;
    ClimbingUpTag& pause = w.World.Get<ClimbingUpTag>(w.racer.Entity);
    pause.FinalUpPos = {1, 6, 9};
    pause.AnimationTime = 1.0f;
    // Set by hand, so that its clearing at the end of the pause can be seen.
    w.racer.Animator->SetBool("bike_move", true);
    std::vector<float> timers;
    for (int frame = 0; frame < 4; ++frame) {
        timers.push_back(w.World.Get<ClimbingUpTag>(w.racer.Entity).Timer);
        w.Frame();
        EXPECT_EQ(w.Position(), glm::vec3(1, 2, 3)) << "hangs at the edge";
    }
    // The values can be compared exactly, as multiples of 0.25 are exact in binary.
    EXPECT_EQ(timers, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    // The timer is full after the fourth frame, yet the racer still hangs. The fifth frame finds
    // it full, moves the racer to FinalUpPos and removes the tag.
    EXPECT_FLOAT_EQ(w.World.Get<ClimbingUpTag>(w.racer.Entity).Timer, 1.0f);
    w.Frame();
    EXPECT_EQ(w.Position(), glm::vec3(1, 6, 9));
    EXPECT_FALSE(w.World.Has<ClimbingUpTag>(w.racer.Entity));
    EXPECT_FALSE(w.racer.Flag("bike_move")) << "the current form stops";
}

TEST(MovementSystems, OutsidePlayNobodyMovesAndThePauseWaits) {
    Movers w(false);
    w.World.Get<MovingTag>(w.racer.Entity).Speed = 10;
    w.World.Get<ClimbingUpTag>(w.racer.Entity).AnimationTime = 1;
    w.Frame();
    w.World.Get<SwimmingTag>(w.racer.Entity).Speed = 10;
    w.Fly(10, {1, 0, 9});
    w.Frame();
    w.Climb(10, {1, 8, 5});
    w.Frame();
    // Not even the climber's depth changes, though in play it does so without any time passing.
    EXPECT_EQ(w.Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(w.World.Get<ClimbingUpTag>(w.racer.Entity).Timer, 0);
}
