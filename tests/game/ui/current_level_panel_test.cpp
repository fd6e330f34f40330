/*
 * Checks the text CurrentLevelPanel writes when UpdateView runs: its prefix, then
 * ProgressionInfo::CurrentLevel plus one. Each test builds a one-object scene from JSON, sets the
 * level, triggers the update directly or through a WiredEvent, and reads the Text back. The level
 * is static and outlives a scene, so the fixture puts it back to 0 when destroyed.
 */
#include "flow/progress/progression_info.h"
#include "game/ui/current_level_panel.h"
#include "platform/core/wired_event.h"
#include "platform/ui/text.h"
#include "ui_scene.h"

#include <gtest/gtest.h>
#include <string>

using Modules::CT::UI::CurrentLevelPanel;
using Modules::PlayerLevel::ProgressionInfo;
using ui_testing::UIScene;

namespace {

struct Panel {
    UIScene scene;
    CurrentLevelPanel& panel;
    platform::Text& text;

    // The prefix is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    // `scene` is declared first because the two references are looked up in it.
    explicit Panel(const std::string& prefix)
        : scene(R"([{"name": "panel", "behaviours": [
              {"type": "Text", "id": "t", "fields": {"_text": "unset"}},
              {"type": "CurrentLevelPanel", "fields": {"_view": {"ref": "t"}, "_levelPrefix": ")" +
                prefix + R"("}}]}])"),
          panel(scene.Get<CurrentLevelPanel>("panel")), text(scene.Get<platform::Text>("panel")) {}
    ~Panel() { ProgressionInfo::CurrentLevel = 0; }
};

} // namespace

TEST(CurrentLevelPanel, ShowsThePrefixThenTheLevelCountedFromOne) {
    struct Case {
        const char* prefix;
        int32_t level;
        const char* shown;
    };
    // Level 9 with prefix "Lv." gives "Lv.10"; an empty prefix leaves the bare number.
    for (const Case c : {Case{"LEVEL ", 0, "LEVEL 1"}, Case{"Lv.", 9, "Lv.10"}, Case{"", 41, "42"}}) {
        Panel p(c.prefix);
        ProgressionInfo::CurrentLevel = c.level;
        p.panel.UpdateView();
        EXPECT_EQ(p.text.Value(), c.shown);
    }
}

TEST(CurrentLevelPanel, OffersUpdateViewToWiredEventsAndFollowsTheLevel) {
    Panel p("LEVEL ");
    platform::WiredEvent onShow;
    onShow.Calls.push_back({&p.panel, "UpdateView"});
    ProgressionInfo::CurrentLevel = 2;
    onShow.Invoke();
    EXPECT_EQ(p.text.Value(), "LEVEL 3");
    ProgressionInfo::CurrentLevel = 3;
    onShow.Invoke();
    EXPECT_EQ(p.text.Value(), "LEVEL 4");
    EXPECT_EQ(p.scene.engine.Log.Count(platform::LogLevel::Warning), 0u);
    EXPECT_FALSE(p.panel.CallMethod("Refresh")) << "no other method is offered";
}
