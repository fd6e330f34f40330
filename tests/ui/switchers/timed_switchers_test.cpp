/*
 * Runs whole screens whose chains contain a step that may take time, and checks when that step
 * hands on to the next. A rig builds one screen from JSON, starts the loop and requests the
 * screen; recording switchers placed after the timed one log a line once control reaches them.
 * Reading the records drains them, so a test that wants only later lines first throws the earlier
 * ones away. Frames last 1/60 s, so half a second is 30 frames, and the checks step slightly past
 * an end rather than exactly onto it.
 */
#include "platform/animation/animator.h"
#include "ui/screens_rig.h"

#include <gtest/gtest.h>

using nlohmann::json;
using namespace ui_tests;

namespace {

// A screen whose Content slides between two points beside it (not below it, or they would move too).
struct SlideRig : ScreensRig {
    // With an empty hide chain "h" stays out of the records altogether, even its init line, though
    // its node is in the template.
    SlideRig(float transitionTime, json hideChain) {
        AddScreen(0, 0,
                  ScreenJson("S",
                             {{"_showSwitchersChain", {Ref("move"), Ref("after")}},
                              {"_hideSwitchersChain", hideChain}},
                             {Node("Mover", "MoveScreenSwitch", "move",
                                   {{"_hidepoint", Ref("hidePoint")},
                                    {"_showPoint", Ref("showPoint")},
                                    {"_screenTransform", Ref("content")},
                                    {"_transitionTime", transitionTime}}),
                              {{"name", "Content"}, {"id", "content"}},
                              {{"name", "HidePoint"}, {"id", "hidePoint"}, {"position", {0, -1000, 0}}},
                              {{"name", "ShowPoint"}, {"id", "showPoint"}},
                              Rec("after"),
                              Rec("h")}));
        Start();
    }
    // Dereferences without a check: the screen must already have been shown, and the name must be
    // that of one of its children.
    platform::SceneObject& Part(const char* name) { return *Screen(0, 0)->Owner().FindChild(name); }
    float ContentY() { return Part("Content").GetTransform().Position().y; }
};

} // namespace

TEST(MoveScreenSwitch, SlidesFromTheHidePointToTheMovingShowPointThenHandsOn) {
    SlideRig rig(0.5f, json::array());
    rig.Show(0, 0);
    EXPECT_FLOAT_EQ(rig.ContentY(), -1000.0f) << "placed at the start within the call";
    // 15 of 30 frames is half the way: -1000 + 1000 * 15 / 30 = -500.
    rig.Frames(15);
    EXPECT_NEAR(rig.ContentY(), -500.0f, 1.0f);

    // The start was taken once; the end is followed.
    rig.Part("HidePoint").GetTransform().SetPosition({0, -2000, 0});
    // This changes the end of a slide already under way. Had the start been followed too, the next
    // frame would give -2000 + 2100 * 16 / 30 = -880 instead of about -413.
    rig.Part("ShowPoint").GetTransform().SetPosition({0, 100, 0});
    rig.Frames(1);
    EXPECT_NEAR(rig.ContentY(), -1000.0f + 1100.0f * 16.0f / 30.0f, 1.0f);
    // 28 frames are done after this, two short of the end, so "after" has logged its init but no
    // show.
    rig.Frames(12);
    EXPECT_EQ(rig.TakeRecords(), Lines{"after init"});
    rig.Frames(3);
    EXPECT_FLOAT_EQ(rig.ContentY(), 100.0f);
    EXPECT_EQ(rig.TakeRecords(), Lines{"after show 1"});
    // No switcher may still hold the screen's lock once the chain has run out.
    EXPECT_EQ(rig.Screen(0, 0)->LockHolder(), nullptr);
}

TEST(MoveScreenSwitch, AHideFromHalfWayStartsAtTheShowPoint) {
    SlideRig rig(0.5f, {Ref("move"), Ref("h")});
    rig.Show(0, 0);
    rig.Frames(15);
    ASSERT_NEAR(rig.ContentY(), -500.0f, 1.0f);

    // Asking the layer for no screen hides the one on it, here while its show is still half way.
    rig.Show(0, NO_SCREEN_ID);
    // The hide jumps from -500 to its own start, the show point at 0, instead of going on from
    // where the content was.
    EXPECT_FLOAT_EQ(rig.ContentY(), 0.0f);
    rig.Frames(15);
    EXPECT_NEAR(rig.ContentY(), -500.0f, 1.0f);
    // 31 frames since the hide cover its full 30. The interrupted show had only 15 left, so if it
    // were still running it would have logged "after show 1" by now.
    rig.Frames(16);
    EXPECT_FLOAT_EQ(rig.ContentY(), -1000.0f);
    EXPECT_EQ(rig.TakeRecords(), (Lines{"after init", "h init", "h hide 1"})) << "the show never handed on";
}

TEST(MoveScreenSwitch, WithNoTimeItPlacesAndHandsOnInsideTheCall) {
    SlideRig rig(0.0f, {Ref("move"), Ref("h")});
    rig.Show(0, 0);
    // Drops the init and show lines, so the next read holds only what Hide causes.
    rig.TakeRecords();
    ECSUIScreen* screen = rig.Screen(0, 0);
    // Called directly, with no frame run before the checks, so a switcher that waited even one
    // frame would fail here.
    screen->Hide();
    EXPECT_FLOAT_EQ(rig.ContentY(), -1000.0f);
    EXPECT_EQ(rig.TakeRecords(), Lines{"h hide 1"});
    screen->Show();
    EXPECT_FLOAT_EQ(rig.ContentY(), 0.0f);
    EXPECT_EQ(rig.TakeRecords(), Lines{"after show 1"});
}

TEST(SleepSwitcher, WaitsRealOrGameTimeAsAsked) {
    struct Case {
        const char* name;
        bool unscaled;
        int framesStillWaiting; // at time scale 0
        // Read only in the game-time case; the real-time one ends without a change of scale.
        int framesToEndAtScaleOne;
    };
    const Case cases[] = {
        {"real time keeps going while paused", true, 28, 0},
        {"game time waits while paused", false, 240, 31},
    };
    for (const Case& c : cases) {
        ScreensRig rig;
        // The length of the sleep is left at its default. The frame counts in the table place its
        // end between 28 and 31 frames, about half a second.
        rig.AddScreen(0, 0,
                      ScreenJson("S", {{"_showSwitchersChain", {Ref("sleep"), Ref("after")}}},
                                 {Node("Sleep", "SleepSwithcer", "sleep", {{"_unscaledTime", c.unscaled}}),
                                  Rec("after")}));
        rig.Start();
        // Paused before the request, so the wait begins with game time standing still.
        rig.engine->Time().SetTimeScale(0.0f);
        rig.Show(0, 0);
        rig.TakeRecords();
        rig.Frames(c.framesStillWaiting);
        EXPECT_EQ(rig.TakeRecords(), Lines{}) << c.name;
        if (c.unscaled) {
            // 28 + 3 = 31 frames, still at time scale 0.
            rig.Frames(3);
        } else {
            // The 240 paused frames count for nothing: the wait still needs its whole length once
            // time moves.
            rig.engine->Time().SetTimeScale(1.0f);
            rig.Frames(c.framesToEndAtScaleOne);
        }
        EXPECT_EQ(rig.TakeRecords(), Lines{"after show 1"}) << c.name;
    }
}

namespace {

struct AnimatedRig : ScreensRig {
    // Both chains go through the same animator switcher; hideAnim decides whether a hide plays
    // "Out" or passes straight on.
    explicit AnimatedRig(bool hideAnim) {
        AddScreen(
            0, 0,
            ScreenJson(
                "S",
                {{"_showSwitchersChain", {Ref("anim"), Ref("after")}},
                 {"_hideSwitchersChain", {Ref("anim"), Ref("h")}}},
                {{{"name", "Animated"},
                  {"behaviours",
                   {{{"type", "Animator"},
                     {"id", "animator"},
                     {"fields",
                      {{"_states", {{{"Name", "In"}, {"Length", 0.5}}, {{"Name", "Out"}, {"Length", 0.5}}}},
                       {"_updateMode", "UnscaledTime"}}}},
                    {{"type", "AnimatorScreenSwitch"},
                     {"id", "anim"},
                     {"fields",
                      {{"_anim", Ref("animator")},
                       {"_showAnimKeyword", "In"},
                       {"_hideAnimKeyword", "Out"},
                       {"_animTime", 0.5},
                       {"_hideTime", 0.5},
                       {"_hideAnim", hideAnim}}}}}}},
                 Rec("after"),
                 Rec("h")}));
        Start();
    }
    platform::Animator& Anim() {
        return *Screen(0, 0)->Owner().FindChild("Animated")->GetComponent<platform::Animator>();
    }
};

} // namespace

TEST(AnimatorScreenSwitch, PlaysOnRealTimeForAnAnimatorOnRealTimeThenRestsDisabledOnTheLastPose) {
    AnimatedRig rig(true);
    rig.engine->Time().SetTimeScale(0.0f);
    rig.Show(0, 0);
    rig.TakeRecords();
    EXPECT_TRUE(rig.Anim().Enabled());
    EXPECT_EQ(rig.Anim().CurrentState(), "In");
    // The state lasts 0.5 s, so 15 frames bring it to 15 / 30 = 0.5. The tolerance of 0.05 leaves
    // room for one frame, 1 / 30 = 0.033, either way.
    rig.Frames(15);
    EXPECT_NEAR(rig.Anim().NormalizedTime(), 0.5f, 0.05f) << "the animator runs on real time while paused";
    EXPECT_EQ(rig.TakeRecords(), Lines{});
    rig.Frames(17);
    EXPECT_EQ(rig.TakeRecords(), Lines{"after show 1"});
    EXPECT_FALSE(rig.Anim().Enabled());
    // Exact, unlike the check half way: the second play puts the state at its very end.
    EXPECT_FLOAT_EQ(rig.Anim().NormalizedTime(), 1.0f);
    EXPECT_EQ(rig.Anim().PlayCount(), 2) << "from the start, then at the end";
}

TEST(AnimatorScreenSwitch, WithoutAHideAnimationHidingHandsOnAtOnceAndLeavesTheAnimatorAlone) {
    AnimatedRig rig(false);
    rig.Show(0, 0);
    // 40 frames outlast the 30 of the show, so the play count read below is final.
    rig.Frames(40);
    rig.TakeRecords();
    const int plays = rig.Anim().PlayCount();

    rig.Screen(0, 0)->Hide();
    EXPECT_EQ(rig.TakeRecords(), Lines{"h hide 1"});
    EXPECT_EQ(rig.Anim().PlayCount(), plays);
    EXPECT_FALSE(rig.Anim().Enabled());
    EXPECT_EQ(rig.Screen(0, 0)->LockHolder(), nullptr);
}

TEST(AnimatorScreenSwitch, WithNoShowTimeAuthoredHandsOnWithinAFewFrames) {
    ScreensRig rig;
    rig.AddScreen(0, 0,
                  ScreenJson("S", {{"_showSwitchersChain", {Ref("anim"), Ref("after")}}},
                             {{{"name", "Animated"},
                               {"behaviours",
                                {{{"type", "Animator"},
                                  {"id", "animator"},
                                  {"fields", {{"_states", {{{"Name", "In"}, {"Length", 0.5}}}}}}},
                                 {{"type", "AnimatorScreenSwitch"},
                                  {"id", "anim"},
                                  {"fields", {{"_anim", Ref("animator")}, {"_showAnimKeyword", "In"}}}}}}},
                              Rec("after")}));
    rig.Start();
    rig.Show(0, 0);
    rig.TakeRecords();
    // The "In" state still lasts half a second, so handing on by the third frame shows that the
    // wait follows the switcher's own time and not the state's length.
    rig.Frames(3);
    EXPECT_EQ(rig.TakeRecords(), Lines{"after show 1"}) << "the show time defaults to none";
}
