/*
 * Drives animated parts through a real animator and engine, then reads the result off their
 * transforms. A Rig builds the scene, each part gets its settings from JSON, and the tests
 * alternate between setting animator parameters and stepping frames. Expected poses follow from
 * the frame count at 60 frames a second, so a change to a rate or a step count has to be made
 * together with the numbers beside it. Motions are measured against the rest pose, to which a part
 * must return exactly where a test compares with EXPECT_EQ.
 */
#include "common/headless_engine.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"
#include "platform/data/field_reader.h"
#include "platform/render/animated_part.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

using platform::AnimatedPart;
using platform::Animator;
using platform::SceneObject;
using testing_support::HeadlessEngine;

namespace {

// Not the origin, so a part that wrote its offset alone, instead of rest plus offset, would fail.
const glm::vec3 REST_POSITION(0.0f, 1.0f, 0.5f);

// A body with an animator and visual parts on child objects, each read from its data fields (the
// animator is {"ref": "animator"}).
struct Rig {
    Rig() : body(engine->CreateObject("body")), animator(body.AddBehaviour<Animator>()) {}

    // Makes a child of the body at the rest position and reads the fields into its new
    // AnimatedPart. No frame runs in here, so a test can still change the part before its first
    // step.
    SceneObject& Part(const char* fields) {
        SceneObject& part = engine->CreateObject("part");
        part.SetParent(&body);
        part.GetTransform().SetLocalPosition(REST_POSITION);
        // Lets the {"ref": "animator"} in the fields resolve to this rig's animator. The map lives
        // only until Part returns.
        const std::map<std::string, platform::Object*, std::less<>> ids = {{"animator", &animator}};
        platform::ReadFields(part.AddBehaviour<AnimatedPart>(), nlohmann::json::parse(fields), "",
                             {"test", &ids});
        return part;
    }

    // Must stay above body and animator: members are initialised in the order they are declared,
    // and both of those are made through the engine.
    HeadlessEngine engine; // 60 frames a second
    SceneObject& body;
    Animator& animator;
};

// The signed angle in degrees of a turn about the x axis.
float DegreesAboutX(const SceneObject& part) {
    // A turn by t about x has q.x = sin(t/2) and q.w = cos(t/2). At 90 degrees both are 0.707,
    // atan2 gives 45 degrees, and doubling that gives 90 back.
    const glm::quat q = part.GetTransform().LocalRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

float Lift(const SceneObject& part) {
    return part.GetTransform().LocalPosition().y - REST_POSITION.y;
}

} // namespace

TEST(AnimatedPart, ASpinTurnsOnlyWhileItsBoolIsOnAtARateScaledByTheSpeedFloat) {
    struct Stretch {
        bool On;
        int Frames;
    };
    // Degrees is 360 * Speed * (frames on) / 60. With 10 on, 20 off and 5 on at speed 1, 15 frames
    // count, which makes 90.
    struct SpinCase {
        float Speed;
        std::vector<Stretch> Stretches;
        float Degrees; // where the wheel stands after all stretches
    };
    // One turn a second at speed 1; 15 frames are a quarter second.
    const SpinCase cases[] = {
        {1.0f, {{true, 15}}, 90.0f},
        {2.0f, {{true, 15}}, 180.0f},
        {0.5f, {{true, 15}}, 45.0f},
        {1.0f, {{false, 30}}, 0.0f},
        {1.0f, {{true, 15}, {false, 30}}, 90.0f}, // stops where it is
        {1.0f, {{true, 10}, {false, 20}, {true, 5}}, 90.0f},
        {0.0f, {{true, 30}}, 0.0f},
    };
    for (const SpinCase& c : cases) {
        // A new rig for each case, so that no angle or parameter carries over from the one before.
        Rig rig;
        SceneObject& wheel = rig.Part(R"({"_animator": {"ref": "animator"}, "_parameter": "Ride",
            "_speedParameter": "RideSpeed", "_motion": "Spin", "_axis": [1, 0, 0], "_rate": 1})");
        rig.animator.SetFloat("RideSpeed", c.Speed);
        std::string trace;
        for (const Stretch& s : c.Stretches) {
            rig.animator.SetBool("Ride", s.On);
            rig.engine.Steps(s.Frames);
            trace += (s.On ? " on " : " off ") + std::to_string(s.Frames);
        }
        EXPECT_NEAR(DegreesAboutX(wheel), c.Degrees, 0.05f) << "speed " << c.Speed << trace;
        EXPECT_EQ(wheel.GetTransform().LocalPosition(), REST_POSITION) << "a spin only turns";
    }
}

TEST(AnimatedPart, PartsHalfACycleApartAlternateAndComeBackToRestWhenOff) {
    struct AlternateCase {
        const char* Motion;
        const char* Axis;
        float (*Measure)(const SceneObject&);
        float Amount; // the largest swing
    };
    const AlternateCase cases[] = {
        {"Swing", "[1, 0, 0]", DegreesAboutX, 30.0f}, // arms, degrees
        {"Bob", "[0, 1, 0]", Lift, 0.1f},             // a swimmer, units
    };
    for (const AlternateCase& c : cases) {
        SCOPED_TRACE(c.Motion);
        Rig rig;
        // The JSON object is left open on purpose: each part adds its own _phase and the closing
        // brace.
        const std::string fields = std::string(R"({"_animator": {"ref": "animator"}, "_parameter": "Climb",
            "_rate": 1, "_motion": ")") +
                                   c.Motion + R"(", "_axis": )" + c.Axis + R"(, "_amount": )" +
                                   std::to_string(c.Amount);
        SceneObject& left = rig.Part((fields + R"(, "_phase": 0})").c_str());
        SceneObject& right = rig.Part((fields + R"(, "_phase": 0.5})").c_str());
        rig.engine.Steps(10);
        EXPECT_EQ(c.Measure(left), 0.0f) << "still while off";

        rig.animator.SetBool("Climb", true);
        float highest = 0.0f, lowest = 0.0f;
        // 90 frames are a second and a half at _rate 1, long enough for the left part to reach
        // both extremes.
        for (int frame = 0; frame < 90; ++frame) {
            rig.engine.Steps(1);
            const float l = c.Measure(left), r = c.Measure(right);
            // Half a cycle apart, the two must mirror each other in every frame. The tolerance
            // grows with the motion: 0.03 degrees for the swing, 0.0001 units for the bob.
            EXPECT_NEAR(l, -r, c.Amount * 1e-3f) << "frame " << frame;
            highest = std::max(highest, l);
            lowest = std::min(lowest, l);
        }
        EXPECT_GT(highest, 0.9f * c.Amount) << "swings all the way one way";
        EXPECT_LT(lowest, -0.9f * c.Amount) << "and the other";
        EXPECT_LE(highest, c.Amount * 1.0001f);

        rig.animator.SetBool("Climb", false);
        // A sixth of a second is 10 frames, so 20 leave a margin, after which the offset must be
        // exactly zero rather than merely small.
        rig.engine.Steps(20); // easing out takes a sixth of a second
        EXPECT_EQ(c.Measure(left), 0.0f);
        EXPECT_EQ(c.Measure(right), 0.0f);
    }
}

// At _rate 2 a hop lasts 30 frames: 15 to the top and 15 back down. The same script runs with a
// bool, which stays on after landing, and with a trigger, which the hop uses up.
TEST(AnimatedPart, AHopIsOneArcEachTimeItsParameterTurnsOnAndEndsAtRest) {
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "bool");
        Rig rig;
        // Half a unit high, half a second long.
        SceneObject& climber = rig.Part(R"({"_animator": {"ref": "animator"}, "_parameter": "ClimbUp",
            "_motion": "Hop", "_axis": [0, 1, 0], "_amount": 0.5, "_rate": 2})");
        auto up = [&] {
            if (trigger)
                rig.animator.SetTrigger("ClimbUp");
            else
                rig.animator.SetBool("ClimbUp", true);
        };
        for (int hop = 0; hop < 2; ++hop) {
            SCOPED_TRACE("hop " + std::to_string(hop));
            rig.engine.Steps(5);
            EXPECT_EQ(climber.GetTransform().LocalPosition(), REST_POSITION);
            up();
            rig.engine.Steps(15);
            EXPECT_NEAR(Lift(climber), 0.5f, 0.01f) << "at the top half-way";
            rig.engine.Steps(15);
            EXPECT_EQ(climber.GetTransform().LocalPosition(), REST_POSITION) << "landed";
            EXPECT_FALSE(climber.GetComponent<AnimatedPart>()->IsHopping());
            if (trigger) {
                EXPECT_FALSE(rig.animator.GetTrigger("ClimbUp")) << "the hop took the trigger";
            }
            // In the bool round the parameter is still on for these 30 frames, the length of
            // another hop, so a part that looked at the level and not at the change would take off
            // again.
            rig.engine.Steps(30);
            EXPECT_EQ(climber.GetTransform().LocalPosition(), REST_POSITION) << "one hop per turn-on";
            // Turns the bool off so that the next up() is a change from off to on; the 5 steps at
            // the top of the loop let the part see it off.
            rig.animator.SetBool("ClimbUp", false);
        }
    }
}

TEST(AnimatedPart, WingsFoldWhileOffAndSpreadToTheirRestPoseWhileOn) {
    Rig rig;
    SceneObject& wing = rig.Part(R"({"_animator": {"ref": "animator"}, "_parameter": "Glide",
        "_motion": "Spread", "_axis": [1, 0, 0], "_amount": 60, "_rate": 4, "_foldedScale": [0.5, 1, 1]})");
    const glm::vec3 restScale(2.0f, 0.1f, 1.0f);
    // Set after the part was made but before its first step, and still expected to count as the
    // rest scale.
    wing.GetTransform().SetLocalScale(restScale);
    rig.engine.Steps(1);
    EXPECT_NEAR(DegreesAboutX(wing), 60.0f, 1e-3f) << "folded";
    // The folded scale multiplies the rest scale: 0.5 * 2.0 is 1.0 along x.
    EXPECT_NEAR(wing.GetTransform().LocalScale().x, 1.0f, 1e-5f);

    rig.animator.SetBool("Glide", true);
    // At _rate 4 opening takes 15 frames: 7 land in the middle of it, and the 8 further down
    // complete it.
    rig.engine.Steps(7);
    const float opening = DegreesAboutX(wing);
    EXPECT_GT(opening, 0.0f);
    EXPECT_LT(opening, 60.0f) << "opens over a quarter second";
    rig.engine.Steps(8);
    EXPECT_NEAR(DegreesAboutX(wing), 0.0f, 1e-3f) << "open";
    EXPECT_EQ(wing.GetTransform().LocalScale(), restScale);

    rig.animator.SetBool("Glide", false);
    rig.engine.Steps(15);
    EXPECT_NEAR(DegreesAboutX(wing), 60.0f, 1e-3f) << "folded again";
    // No step follows, so the rest pose must be back as soon as SetActive returns.
    wing.SetActive(false);
    EXPECT_EQ(wing.GetTransform().LocalScale(), restScale) << "a hidden part is left at rest";
    EXPECT_NEAR(DegreesAboutX(wing), 0.0f, 1e-5f);
}
