/*
 * Runs the switcher chains of a screen and checks which steps run, in which order and what stops
 * them. Recording switchers write a line for each call, and TakeRecords returns and clears these
 * lines, so each comparison covers only what happened since the last one. The last test calls
 * ShowSelf by name and looks at the request it leaves in the world.
 */
#include "ui/screens_rig.h"
#include "ui/switchers/screen_switcher.h"

#include <gtest/gtest.h>

using nlohmann::json;
using namespace ui_tests;

TEST(ScreenChains, WithoutAHideChainOnlyTheFirstShowSwitcherRunsInHideMode) {
    ScreensRig rig;
    rig.AddScreen(0, 0,
                  ScreenJson("S", {{"_showSwitchersChain", {Ref("s1"), Ref("s2")}}}, {Rec("s1"), Rec("s2")}));
    rig.Start();
    rig.Show(0, 0);
    ASSERT_EQ(rig.TakeRecords(), (Lines{"s1 init", "s2 init", "s1 show 0", "s2 show 1"}));

    rig.Show(0, NO_SCREEN_ID);
    EXPECT_EQ(rig.TakeRecords(), Lines{"s1 hide 0"}) << "its hand-on looks in the hide chain, which is empty";
    EXPECT_TRUE(rig.Screen(0, 0)->Owner().ActiveSelf())
        << "a chain, not the screen, decides the object's state";
}

TEST(ScreenChains, HidingDuringATimedShowStepStopsItAndItsSuccessorNeverRuns) {
    ScreensRig rig;
    rig.AddScreen(
        0, 0,
        ScreenJson(
            "S", {{"_showSwitchersChain", {Ref("sleep"), Ref("after")}}, {"_hideSwitchersChain", {Ref("h")}}},
            {Node("Sleep", "SleepSwithcer", "sleep", {{"_sleepTime", 0.5}}), Rec("after"), Rec("h")}));
    rig.Start();
    rig.Show(0, 0);
    ECSUIScreen* screen = rig.Screen(0, 0);
    // While a timed step waits, the lock names it as the running step. Hiding must clear the lock,
    // or the sleep would later hand on to "after".
    EXPECT_NE(screen->LockHolder(), nullptr) << "the sleeping step holds the lock";
    rig.Frames(10);
    rig.TakeRecords();

    rig.Show(0, NO_SCREEN_ID);
    EXPECT_EQ(screen->LockHolder(), nullptr);
    rig.Frames(60);
    EXPECT_EQ(rig.TakeRecords(), Lines{"h hide 0"});
}

TEST(ScreenChains, ShowSelfAsksForItsOwnScreenOnceInitialisedAndDoesNothingBefore) {
    ScreensRig rig;
    platform::Template& made = rig.AddScreen(1, 3, ScreenJson("S", json::object()));
    rig.Start();
    rig.Frames(1);

    // This copy is instantiated straight from the template, not through a request, so it was never
    // initialised. The call still returns true because the method exists.
    auto* loose = rig.engine->Instantiate(made).GetComponent<ECSUIScreen>();
    EXPECT_TRUE(loose->CallMethod("ShowSelf"));
    EXPECT_EQ(rig.World().CountOf<ShowScreenTag>(), 0u) << "no world yet";

    // This request is consumed by the time Show returns, so the single one counted below comes
    // from ShowSelf.
    rig.Show(1, 3);
    ASSERT_TRUE(rig.Screen(1, 3)->CallMethod("ShowSelf"));
    ecs::Filter<ecs::Inc<ShowScreenTag>> requests(rig.World());
    ASSERT_EQ(requests.Count(), 1u);
    const ShowScreenTag& request = rig.World().Get<ShowScreenTag>(requests.First());
    EXPECT_EQ(request.Layer, 1);
    EXPECT_EQ(request.ID, 3);
}
