/*
 * Checks how ActorSystem turns the phase tags on an entity into calls on the actor's current form,
 * and how it ends a climb. A recording form takes the place of the racer's real one and keeps the
 * calls as a string, so their order can be compared as well as their number. Tags are put on by
 * hand before each frame and dropped by RaceWorld::EndFrame(), so a frame without a new tag counts
 * as standing still.
 */
#include "gameplay/actors/actor_system.h"
#include "gameplay/actors/race_world.h"
#include "gameplay/movement/moving_system.h"

#include <gtest/gtest.h>

using namespace race_test;

namespace {

// Remembers which reactions the actor's current form got, in order.
class RecordingForm final : public AFormView {
    SB_OBJECT(RecordingForm)
public:
    void OnMove() override { Calls += "move "; }
    void OnStop() override { Calls += "stop "; }
    void OnClimb() override { Calls += "climb "; }
    void OnClimbEnd() override { Calls += "end "; }
    void OnSwim() override { Calls += "swim "; }
    void OnFly() override { Calls += "fly "; }
    std::string Calls;
};

struct Reactions : RaceWorld {
    explicit Reactions(bool playing = true) : RaceWorld(playing) {
        Add<ActorSystem>();
        racer = AddRacer("racer", TerrainType::Climb, {1, 0, 5});
        form = &racer.Root->AddBehaviour<RecordingForm>();
        // The racer spawns with its climber as the current form; swapping the pointer afterwards
        // sends the reactions to the recorder and leaves the spawned setup alone.
        World.Get<Actor>(racer.Entity).CurrentForm = form;
    }
    // Climbing towards a top edge at (0, 4, 6), standing on top at (0, 4.5, 7) afterwards.
    void Climbing() {
        // The tag is dropped at the end of a frame, so this has to be called again before each
        // frame that should climb.
        ClimbingTag& climb = World.Get<ClimbingTag>(racer.Entity);
        climb.FinalPoint = Point("top", {0, 4, 6}).GetTransform();
        climb.FinalUpPoint = Point("up", {0, 4.5f, 7}).GetTransform();
    }
    Racer racer;
    RecordingForm* form = nullptr;
};

} // namespace

TEST(ActorSystem, TellsTheCurrentFormItsPhaseEveryFrame) {
    Reactions w;
    w.World.Get<MovingTag>(w.racer.Entity);
    w.Frame();
    w.World.Get<SwimmingTag>(w.racer.Entity);
    w.Frame();
    w.World.Get<FlyingTag>(w.racer.Entity);
    w.Frame();
    // No tag was added for this frame or the next, so each of them adds a "stop" to the record.
    w.Frame();
    w.Frame();
    w.World.Get<FlyingTag>(w.racer.Entity);
    w.Frame();
    EXPECT_EQ(w.form->Calls, "move swim fly stop stop fly ");
}

TEST(ActorSystem, EndsAClimbOnceWithinAHundredthOfTheTopWhateverTheX) {
    Reactions w;
    // Half a unit below the top edge, so the climb goes on.
    w.Place(w.racer, {3, 3.5f, 6});
    w.Climbing();
    w.Frame();
    EXPECT_EQ(w.form->Calls, "climb ");
    EXPECT_FALSE(w.World.Has<ClimbingUpTag>(w.racer.Entity));

    w.Place(w.racer, {3, 3.991f, 6}); // x is 3 away from the top point's, which does not matter
    w.Climbing();
    // The racer is now 0.009 below the edge at y 4, inside the hundredth, so the form gets the end
    // of the climb instead of another climb call.
    w.Frame();
    EXPECT_EQ(w.form->Calls, "climb end ");
    ASSERT_TRUE(w.World.Has<ClimbingUpTag>(w.racer.Entity));
    const ClimbingUpTag& pause = w.World.Get<ClimbingUpTag>(w.racer.Entity);
    // x stays the racer's own 3, while y and z come from the standing point (0, 4.5, 7).
    EXPECT_EQ(pause.FinalUpPos, glm::vec3(3, 4.5f, 7));
    EXPECT_FLOAT_EQ(pause.AnimationTime, 1.0f);
    EXPECT_FLOAT_EQ(pause.Timer, 0.0f);

    w.Climbing();
    w.Frame();
    w.Frame();
    EXPECT_EQ(w.form->Calls, "climb end ") << "skipped during the climb-up pause";
}

TEST(ActorSystem, ClimbEndNeedsLessThanAHundredth) {
    Reactions w;
    // 0.015 below the top is still too far.
    w.Place(w.racer, {0, 3.985f, 6});
    w.Climbing();
    w.Frame();
    EXPECT_EQ(w.form->Calls, "climb ");
    // Here the height matches and z is off by 0.005, so the end is reached without an exact hit on
    // both axes.
    w.Place(w.racer, {0, 4, 6.005f});
    w.Climbing();
    w.Frame();
    EXPECT_EQ(w.form->Calls, "climb end ");
}

TEST(ActorSystem, TheClimbEndsJustInsideAHundredthAndNotJustOutside) {
    Reactions w;
    // The two heights lie 0.0002 to either side of the limit, which leaves room for float rounding
    // near 4.
    w.Place(w.racer, {0, 4.0f - 0.0102f, 6});
    w.Climbing();
    w.Frame();
    EXPECT_EQ(w.form->Calls, "climb ");
    w.Place(w.racer, {0, 4.0f - 0.0098f, 6});
    w.Climbing();
    w.Frame();
    EXPECT_EQ(w.form->Calls, "climb end ");
}

TEST(ActorSystem, NothingReactsOutsidePlay) {
    // Without the game state entity that Play() makes, the tag is there but no reaction follows.
    Reactions w(false);
    w.World.Get<MovingTag>(w.racer.Entity);
    w.Frame();
    w.Frame();
    EXPECT_EQ(w.form->Calls, "");
}

TEST(ActorSystem, AScooterGivenAMovingTagShowsNothingButStillMoves) {
    RaceWorld w;
    w.Add<ActorSystem>();
    w.Add<Modules::CT::MovingSystem>();
    const Racer r = w.AddRacer("racer", TerrainType::Water, {0, 0, 5});
    w.Time.DeltaTime = 0.5f;
    // A speed of 2 over half a second is one unit, from z 5 to 6. The move does not depend on the
    // form showing anything.
    w.World.Get<MovingTag>(r.Entity).Speed = 2;
    w.Frame();
    EXPECT_FALSE(r.Flag("scooter_swim"));
    EXPECT_FALSE(r.Flag("bike_move"));
    EXPECT_FLOAT_EQ(w.PositionOf(r).z, 6);
}
