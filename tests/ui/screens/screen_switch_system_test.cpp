/*
 * Drives the system that turns screen requests into created, shown and hidden screens. A test
 * registers templates by layer and ID, starts the rig and issues requests: Request only queues
 * one, while Show also sees it carried out. Results are read from the recorded calls, the screen
 * entities, the children of the UI root and the log. A layer has one active screen at a time, and
 * hidden screens are kept for reuse, so the tests watch the counts of entities and children as
 * closely as visibility.
 */
#include "platform/ui/rect_transform.h"
#include "ui/screens_rig.h"

#include <gtest/gtest.h>

using nlohmann::json;
using namespace ui_tests;

namespace {

// Two switchers in the show chain, one in the hide chain, two extensions, wired show and hide events.
std::string ChainedScreen() {
    // Ref names a behaviour by its id, and the nodes in the last argument supply those behaviours.
    // Each recorder writes its own tag, so the order of the lines shows the order of the calls.
    // The number after "show" or "hide" is the step's position in its chain, counted from 0.
    return ScreenJson("A",
                      {{"_showSwitchersChain", {Ref("a1"), Ref("a2")}},
                       {"_hideSwitchersChain", {Ref("a3")}},
                       {"_extensions", {Ref("x1"), Ref("x2")}},
                       {"_onShow", {{{"Target", Ref("probe")}, {"Method", "A onShow"}}}},
                       {"_onHide", {{{"Target", Ref("probe")}, {"Method", "A onHide"}}}}},
                      {Rec("a1"),
                       Rec("a2"),
                       Rec("a3"),
                       {{"name", "Extensions"},
                        {"behaviours",
                         {{{"type", "RecordingExtension"}, {"id", "x1"}, {"fields", {{"_tag", "x1"}}}},
                          {{"type", "RecordingExtension"}, {"id", "x2"}, {"fields", {{"_tag", "x2"}}}}}}},
                       {{"name", "Probe"}, {"behaviours", {{{"type", "WiredProbe"}, {"id", "probe"}}}}}});
}

} // namespace

// Follows one screen from its first request to being replaced by another on the same layer,
// checking the order of calls at each stage.
TEST(ScreenSwitch, FirstRequestCreatesAStretchedInitialisedScreenAndTheNextHidesItInTheSamePass) {
    ScreensRig rig;
    rig.AddScreen(0, 0, ChainedScreen());
    rig.AddPlainScreen(0, 1);
    rig.OpenReport();
    rig.Start();

    rig.Show(0, 0);
    ECSUIScreen* a = rig.Screen(0, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Owner().Parent(), rig.uiRoot) << "screens are made under the UI root";
    EXPECT_EQ(a->ID, 0);
    EXPECT_EQ(a->Layer, 0);
    EXPECT_TRUE(rig.Entry(0, 0)->Active);
    auto* rect = a->Owner().GetComponent<platform::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(rect->Pivot(), glm::vec2(0.5f, 0.5f));
    // The anchors are stretched over the whole parent while the offsets stay as the template has
    // them, so a template can still keep its own margins.
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(5, 6)) << "offsets are the template's";
    EXPECT_EQ(rig.TakeRecords(), (Lines{"a1 init", "a2 init", "a3 init", "x1 init", "x2 init", "a1 show 0",
                                        "a2 show 1", "A onShow"}))
        << "switchers (show chain, then hide chain) and extensions are initialised before the show";
    // The extension is handed the entity that stands for its screen, so it can reach that screen's
    // components in the world.
    const ecs::Entity aEntity = rig.EntityOf(0, 0);
    auto* extension = a->Extensions()[0]->Owner().GetComponent<ui_tests::RecordingExtension>();
    EXPECT_EQ(extension->World, &rig.World());
    EXPECT_EQ(extension->Screen, aEntity) << "extensions get the screen's own entity";
    EXPECT_TRUE(rig.World().Has<ScreenUpdateTag>(aEntity));

    rig.Show(0, 1);
    EXPECT_FALSE(rig.Entry(0, 0)->Active);
    EXPECT_TRUE(rig.Entry(0, 1)->Active);
    EXPECT_TRUE(rig.Visible(0, 1));
    // The old screen is hidden before the new one appears. Its onHide event comes before the hide
    // chain, whereas onShow above came after the show chain.
    EXPECT_EQ(rig.TakeRecords(), (Lines{"A onHide", "a3 hide 0", "S0_1 onShow"}));
    EXPECT_EQ(rig.ScreenEvents(), (Lines{"screen_shown 0 0", "screen_hidden 0 0", "screen_shown 0 1"}));
    EXPECT_EQ(rig.Warnings(), 0u);
}

TEST(ScreenSwitch, AskingForTheActiveScreenRunsItsShowAgainWithoutMakingAnother) {
    ScreensRig rig;
    rig.AddScreen(0, 0, ChainedScreen());
    rig.Start();
    rig.Show(0, 0);
    const ecs::Entity entity = rig.EntityOf(0, 0);
    // Drops the lines of the first show, so the comparison below proves that the second one
    // initialises nothing again.
    rig.TakeRecords();

    // A frame without a request lets the tag of the first show expire, so finding it again below
    // can only be due to the second.
    rig.Frames(1);
    EXPECT_FALSE(rig.World().Has<ScreenUpdateTag>(entity)) << "the tag goes at the group's next run";

    rig.Show(0, 0);
    EXPECT_EQ(rig.TakeRecords(), (Lines{"a1 show 0", "a2 show 1", "A onShow"}));
    EXPECT_TRUE(rig.World().Has<ScreenUpdateTag>(entity));
    EXPECT_EQ(rig.ScreenEntities().size(), 1u);
    EXPECT_EQ(rig.uiRoot->ChildCount(), 1u);
}

TEST(ScreenSwitch, NoScreenIdHidesOnlyItsLayerAndCreatesNothing) {
    ScreensRig rig;
    rig.AddPlainScreen(0, 0);
    rig.AddPlainScreen(1, 0);
    rig.Start();
    // Two requests in one frame for different layers do not compete: both screens end up visible.
    rig.Request(0, 0);
    rig.Request(1, 0);
    rig.Frames(1);
    ASSERT_TRUE(rig.Visible(0, 0) && rig.Visible(1, 0));
    rig.TakeRecords();

    rig.Show(1, NO_SCREEN_ID);
    EXPECT_TRUE(rig.Visible(0, 0));
    EXPECT_FALSE(rig.Visible(1, 0)) << "with no switchers hiding deactivates the screen";
    EXPECT_FALSE(rig.Entry(1, 0)->Active);
    EXPECT_EQ(rig.TakeRecords(), Lines{"S1_0 onHide"});
    // Hiding destroys nothing. Both entities and both objects stay, and the next request for layer
    // 1 brings the same screen back.
    EXPECT_EQ(rig.ScreenEntities().size(), 2u);
    EXPECT_EQ(rig.uiRoot->ChildCount(), 2u);

    rig.Show(1, 0);
    EXPECT_TRUE(rig.Visible(1, 0)) << "with no switchers showing activates it again";
    EXPECT_EQ(rig.Warnings(), 0u);
}

TEST(ScreenSwitch, RequestsOfOneFrameAreTakenInOrderAndEachMakesOneUIUpdate) {
    ScreensRig rig;
    rig.AddPlainScreen(0, 0);
    rig.AddPlainScreen(0, 1);
    rig.Start();
    // An idle frame before the requests, which gives the leading 0 in the update counts checked at
    // the end.
    rig.Frames(1);

    // The screen the first request makes is the one the second hides and the third shows again.
    rig.Request(0, 0);
    rig.Request(0, 1);
    rig.Request(0, 0);
    rig.Request(1, NO_SCREEN_ID);
    rig.Request(2, 77); // no such screen
    rig.Frames(1);
    EXPECT_EQ(rig.TakeRecords(),
              (Lines{"S0_0 onShow", "S0_0 onHide", "S0_1 onShow", "S0_0 onShow", "S0_1 onHide"}));
    EXPECT_TRUE(rig.Entry(0, 0)->Active);
    EXPECT_FALSE(rig.Entry(0, 1)->Active);
    EXPECT_TRUE(rig.Visible(0, 0));
    EXPECT_FALSE(rig.Visible(0, 1));
    EXPECT_EQ(rig.ScreenEntities().size(), 2u);
    EXPECT_EQ(rig.World().CountOf<ShowScreenTag>(), 0u) << "every request is consumed";

    rig.Frames(1);
    // The watcher adds one count per frame: none in the idle frame, five in the frame of the
    // requests, none after. The request to hide an empty layer and the one for an unknown screen
    // count as well.
    EXPECT_EQ(rig.watcher->Counts, (std::vector<std::size_t>{0, 5, 0}))
        << "one UIUpdate per request, for one frame";
}

TEST(ScreenSwitch, ARequestThatNamesNoScreenIsWarnedOncePerLayerAndIdAndDropped) {
    ScreensRig rig;
    // This template is registered and can be found, but its root has no screen component, which
    // leads to a different warning than an unknown ID.
    rig.AddScreen(0, 5, R"({"root": {"name": "NotAScreen", "behaviours": [{"type": "RectTransform"}]}})");
    rig.Start();
    // The second round repeats the same three requests. Six requests leave three warnings, one for
    // each pair of layer and ID.
    for (int i = 0; i < 2; ++i) {
        rig.Request(0, 42);
        rig.Request(1, 42);
        rig.Request(0, 5);
        rig.Frames(1);
    }
    ASSERT_EQ(rig.Warnings(), 3u);
    EXPECT_NE(rig.engine.Log.Lines[0].Text.find("screen 42 on layer 0"), std::string::npos)
        << rig.engine.Log.Lines[0].Text;
    EXPECT_NE(rig.engine.Log.Lines[1].Text.find("screen 42 on layer 1"), std::string::npos);
    EXPECT_NE(rig.engine.Log.Lines[2].Text.find("no ECSUIScreen"), std::string::npos)
        << rig.engine.Log.Lines[2].Text;
    EXPECT_EQ(rig.ScreenEntities().size(), 0u);
    EXPECT_EQ(rig.uiRoot->ChildCount(), 0u) << "nothing is instantiated for a template that is no screen";
    EXPECT_EQ(rig.World().CountOf<ShowScreenTag>(), 0u);
    // The last frame belongs to the second round, so a request that is dropped without a new
    // warning still makes its UIUpdate.
    EXPECT_EQ(rig.watcher->Counts.back(), 3u);
}

TEST(ScreenSwitch, AScreenWhoseObjectWasDestroyedIsMadeAgainWhenAskedFor) {
    ScreensRig rig;
    rig.AddPlainScreen(0, 0);
    rig.Start();
    rig.Show(0, 0);
    rig.engine->Destroy(rig.Screen(0, 0)->Owner());
    // The destroyed object needs this frame to go, so that the next request meets a screen whose
    // object no longer exists.
    rig.Frames(1);

    rig.Show(0, 0);
    EXPECT_TRUE(rig.Visible(0, 0));
    // One child means that the old object is gone and just one new one was made.
    EXPECT_EQ(rig.uiRoot->ChildCount(), 1u);
}

TEST(ScreenSwitch, ScreensNotMadeYetSurviveAnUnloadOfUnusedAssets) {
    ScreensRig rig;
    rig.AddPlainScreen(0, 0);
    rig.AddPlainScreen(0, 1);
    rig.Start();
    rig.Show(0, 0);
    // Screen 0 1 has no instance yet, so at this point only its template exists. If the unload
    // dropped that template, the request below could not make the screen.
    rig.engine->UnloadUnusedAssets(); // as the level clean-up does after every level

    rig.Show(0, 1);
    EXPECT_TRUE(rig.Visible(0, 1));
    EXPECT_EQ(rig.Warnings(), 0u);
}
