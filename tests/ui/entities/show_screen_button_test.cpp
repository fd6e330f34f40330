/*
 * Clicks a ShowScreenButton whose target is "no screen" on layer 1 and checks that only that layer
 * is hidden. The button sits on a screen of layer 0, and its click becomes a screen request that
 * is carried out in the next frame.
 */
#include "platform/ui/button.h"
#include "ui/screens_rig.h"

#include <gtest/gtest.h>

using nlohmann::json;
using ui_tests::ScreenJson;
using ui_tests::ScreensRig;
using namespace Modules::UICoreECS;

TEST(ShowScreenButton, AClickForNoScreenOnLayerOneHidesThatLayerOnly) {
    ScreensRig rig;
    // The button is listed among the screen's extensions because the screen initialises those,
    // handing them the world and its entity.
    rig.AddScreen(0, 0,
                  ScreenJson("Menu", {{"_extensions", {{{"ref", "close"}}}}},
                             {{{"name", "Close"},
                               {"behaviours",
                                {{{"type", "Button"}, {"id", "button"}},
                                 {{"type", "ShowScreenButton"},
                                  {"id", "close"},
                                  {"fields",
                                   {{"_button", {{"ref", "button"}}},
                                    {"_targetLayer", 1},
                                    {"_targetID", NO_SCREEN_ID}}}}}}}}));
    rig.AddPlainScreen(1, 0);
    rig.Start();
    rig.Request(1, 0);
    rig.Request(0, 0);
    rig.Frames(1);
    ASSERT_TRUE(rig.Visible(1, 0));

    // The click event is invoked directly, so neither pointer input nor layout plays a part.
    rig.Screen(0, 0)->Owner().FindChild("Close")->GetComponent<platform::Button>()->OnClick().Invoke();
    rig.Frames(1);
    EXPECT_FALSE(rig.Visible(1, 0));
    EXPECT_TRUE(rig.Visible(0, 0));
    EXPECT_EQ(rig.ScreenEntities().size(), 2u);
}
