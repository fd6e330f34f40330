/*
 * Checks what each form view does to the animator flags, the rigidbody and the scooter's trail
 * when it is told of a phase. The main test is a table: it puts the racer into a known state,
 * sends one event and compares a picture of the whole state with the one expected, so a change to
 * something the event should leave alone fails too. The remaining tests cover what the table does
 * not: starting from cleared flags, playing the trail, setting the speeds at start and
 * deactivating the climber.
 */
#include "gameplay/actors/race_world.h"

#include <gtest/gtest.h>

using namespace race_test;

namespace {

// One value for each reaction a form can get, so that a table row can name the call to make.
enum class Event { Move, Stop, Climb, ClimbEnd, Swim, Fly, Disable };

void Send(AFormView& form, Event event) {
    switch (event) {
    case Event::Move:
        form.OnMove();
        break;
    case Event::Stop:
        form.OnStop();
        break;
    case Event::Climb:
        form.OnClimb();
        break;
    case Event::ClimbEnd:
        form.OnClimbEnd();
        break;
    case Event::Swim:
        form.OnSwim();
        break;
    case Event::Fly:
        form.OnFly();
        break;
    // Called directly here, without deactivating the object; the last test goes through the real
    // deactivation.
    case Event::Disable:
        form.OnDisable();
        break;
    }
}

// Every animator flag of the fixture's forms and the body, as one comparable picture.
struct Picture {
    std::map<std::string, bool> Flags;
    bool Gravity, Kinematic, Trail;
    // Compares all members, so a new field joins the check by itself once Take() fills it.
    bool operator==(const Picture&) const = default;
};

// These must match the parameter names given in RaceWorld::AddRacer. A flag missing from this list
// is neither set by Dirty() nor compared.
const char* const FLAGS[] = {"bike_move",     "bulldozer_move", "scooter_swim", "climber_move",
                             "climber_climb", "climber_up",     "glider_move",  "glider_fly"};

Picture Take(const Racer& r) {
    Picture p;
    for (const char* f : FLAGS)
        p.Flags[f] = r.Flag(f);
    p.Gravity = r.Body->UseGravity();
    p.Kinematic = r.Body->IsKinematic();
    p.Trail = r.Scooter->Trail->IsPlaying();
    return p;
}

// Starts from every flag set, gravity off and kinematic on (a body held by a climb), trail playing.
void Dirty(const Racer& r) {
    for (const char* f : FLAGS)
        r.Animator->SetBool(f, true);
    r.Body->SetUseGravity(false);
    r.Body->SetIsKinematic(true);
    r.Scooter->Trail->Play();
}

} // namespace

TEST(FormViews, EachReactionSetsExactlyItsFlagsAndBodyAndIsSafeToRepeat) {
    struct Case {
        // Gravity, Kinematic and Trail are ints so that -1 can mean unchanged, next to 0 for off
        // and 1 for on.
        TerrainType Form;
        Event What;
        std::map<std::string, bool> Flags; // the flags it changes
        int Gravity = -1, Kinematic = -1;  // -1: left as it was
        int Trail = -1;
    };
    // A row with an empty flag list and no further values expects nothing to change, as when a
    // bike is told to climb. Disabling the climber clears its climb-up flag alone and frees the
    // body, while stopping it clears all three of its flags.
    const Case cases[] = {
        {TerrainType::Running, Event::Move, {{"bike_move", true}}},
        {TerrainType::Running, Event::Stop, {{"bike_move", false}}},
        {TerrainType::Obstacles, Event::Stop, {{"bulldozer_move", false}}},
        {TerrainType::Water, Event::Move, {}},
        {TerrainType::Water, Event::Stop, {{"scooter_swim", false}}, -1, -1, 0},
        {TerrainType::Climb,
         Event::Move,
         {{"climber_move", true}, {"climber_climb", false}, {"climber_up", false}},
         1,
         0},
        {TerrainType::Climb,
         Event::Stop,
         {{"climber_move", false}, {"climber_climb", false}, {"climber_up", false}},
         1,
         0},
        {TerrainType::Climb, Event::ClimbEnd, {{"climber_up", true}}},
        {TerrainType::Climb, Event::Disable, {{"climber_up", false}}, 1, 0},
        {TerrainType::Fly, Event::Move, {{"glider_move", true}, {"glider_fly", false}}, 1, 0},
        {TerrainType::Fly, Event::Stop, {{"glider_move", false}, {"glider_fly", false}}, 1, 0},
        {TerrainType::Fly, Event::Disable, {}, 1, 0},
        {TerrainType::Running, Event::Climb, {}},
        {TerrainType::Water, Event::Fly, {}},
        {TerrainType::Fly, Event::Swim, {}},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps one event's effects out of the next.
        RaceWorld w;
        const Racer r = w.AddRacer("racer", c.Form, {0, 0, 0});
        Dirty(r);
        // The expected picture starts as the dirty state and is then changed by what the row
        // lists. For the scooter's stop that means scooter_swim false and the trail off, with the
        // other seven flags still true and the body still held.
        Picture expected = Take(r);
        for (auto& [flag, value] : c.Flags)
            expected.Flags[flag] = value;
        if (c.Gravity >= 0)
            expected.Gravity = c.Gravity;
        if (c.Kinematic >= 0)
            expected.Kinematic = c.Kinematic;
        if (c.Trail >= 0)
            expected.Trail = c.Trail;
        // The second call must leave the same picture, because ActorSystem repeats a reaction in
        // each frame the phase lasts.
        for (int repeat = 0; repeat < 2; ++repeat) {
            Send(*r.FormOf(c.Form), c.What);
            EXPECT_TRUE(Take(r) == expected) << TerrainTypeName(c.Form) << " form, event "
                                             << static_cast<int>(c.What) << ", call " << repeat + 1;
        }
    }
}

TEST(FormViews, ClimbingAndGlidingHoldTheBodyFromAClearStart) {
    RaceWorld w;
    const Racer r = w.AddRacer("racer", TerrainType::Climb, {0, 0, 0});
    // The walking flag is set first so that the climb can be seen to clear it.
    r.Animator->SetBool("climber_move", true);
    r.Climber->OnClimb();
    EXPECT_TRUE(r.Flag("climber_climb"));
    EXPECT_FALSE(r.Flag("climber_move"));
    EXPECT_FALSE(r.Body->UseGravity());
    EXPECT_TRUE(r.Body->IsKinematic());

    // The body is released by hand, otherwise the glider's checks would pass on the hold left by
    // the climber.
    r.Body->SetUseGravity(true);
    r.Body->SetIsKinematic(false);
    r.Animator->SetBool("glider_move", true);
    r.Glider->OnFly();
    EXPECT_TRUE(r.Flag("glider_fly"));
    EXPECT_FALSE(r.Flag("glider_move"));
    EXPECT_FALSE(r.Body->UseGravity());
    EXPECT_TRUE(r.Body->IsKinematic());
}

TEST(FormViews, TheScooterPlaysItsTrailWhileSwimmingWithoutRestartingIt) {
    RaceWorld w;
    const Racer r = w.AddRacer("racer", TerrainType::Water, {0, 0, 0});
    r.Scooter->OnSwim();
    r.Scooter->OnSwim();
    EXPECT_TRUE(r.Flag("scooter_swim"));
    EXPECT_TRUE(r.Scooter->Trail->IsPlaying());
    // OnSwim comes every frame while swimming; playing again each time would count 2 here.
    EXPECT_EQ(r.Scooter->Trail->PlayCount(), 1);
    r.Scooter->OnStop();
    EXPECT_FALSE(r.Scooter->Trail->IsPlaying());
}

TEST(FormViews, StartSetsTheAnimationSpeedsOnceTheFormIsShown) {
    RaceWorld w;
    const Racer r = w.AddRacer("racer", TerrainType::Climb, {0, 0, 0});
    r.Climber->AnimationSpeedClimb = 2;
    r.Climber->AnimationSpeedWalk = 3;
    r.Glider->AnimationSpeedFly = 4;
    r.Glider->AnimationSpeedWalk = 5;
    // Both forms now write the same parameter, so its value tells which of them started last: 3
    // from the climber, then 5 from the glider.
    r.Glider->AnimationSpeedWalkName = "climber_walk_speed"; // shares the climber's parameter
    // The climber is the shown form and starts in this step. The glider is inactive and starts in
    // the step after it is activated.
    w.Engine.Steps(1);
    EXPECT_FLOAT_EQ(r.Animator->GetFloat("climber_climb_speed"), 2);
    EXPECT_FLOAT_EQ(r.Animator->GetFloat("climber_walk_speed"), 3);
    r.Glider->Owner().SetActive(true);
    w.Engine.Steps(1);
    EXPECT_FLOAT_EQ(r.Animator->GetFloat("glider_fly_speed"), 4);
    EXPECT_FLOAT_EQ(r.Animator->GetFloat("climber_walk_speed"), 5) << "walk speed set after the fly speed";
}

TEST(FormViews, DeactivatingTheClimberGivesTheBodyBackAndClearsTheClimbUpFlag) {
    RaceWorld w;
    const Racer r = w.AddRacer("racer", TerrainType::Climb, {0, 0, 0});
    // The step lets the climber start before it begins to climb and is switched off.
    w.Engine.Steps(1);
    r.Climber->OnClimb();
    r.Climber->OnClimbEnd();
    // No reaction is sent after this. Deactivating the object must itself release the body, or the
    // next form would take over a kinematic one without gravity.
    r.Climber->Owner().SetActive(false);
    EXPECT_FALSE(r.Flag("climber_up"));
    EXPECT_TRUE(r.Body->UseGravity());
    EXPECT_FALSE(r.Body->IsKinematic());
}
