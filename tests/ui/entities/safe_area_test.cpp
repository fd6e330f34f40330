/*
 * Checks how a panel is anchored to the part of the screen free of notches and bars. The Phone
 * fixture builds an engine, a screen and a panel with a rectangle; Fit then adds the SafeArea,
 * sets its switches and calls Init, which does the fitting once. The tests read the result back
 * from the panel's anchors, from the values the component remembers and from the engine's log. A
 * last test leaves out the rectangle to see the component report an error and remove its object.
 */
#include "common/headless_engine.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "ui/entities/safe_area.h"

#include <gtest/gtest.h>

using Modules::UICoreECS::SafeArea;

namespace {

// A panel on a 1080 x 2340 phone with a notch and a home bar: the safe area leaves 100 px at the
// bottom and 140 px at the top.
struct Phone {
    // The engine comes before the panel reference because the constructor creates the panel
    // through it.
    testing_support::HeadlessEngine engine;
    ecs::World world;
    platform::SceneObject& panel;
    Phone() : panel(engine->CreateObject("Panel")) {
        engine->GetScreen().SetSize(1080, 2340);
        engine->GetScreen().SetSafeArea({0, 100, 1080, 2100});
        auto& rect = panel.AddBehaviour<platform::RectTransform>();
        // Unusual offsets and pivot, so that the tests can tell whether fitting leaves them
        // untouched.
        rect.SetOffsetMin({3, 4});
        rect.SetPivot({0, 1});
    }
    // The switches have to be set before Init, since Init reads them while fitting and nothing
    // fits the panel again later.
    SafeArea& Fit(bool conformX, bool conformY, bool logging = false) {
        auto& area = panel.AddBehaviour<SafeArea>();
        area.ConformX = conformX;
        area.ConformY = conformY;
        area.Logging = logging;
        area.Init(world, world.NewEntity());
        return area;
    }
    platform::RectTransform& Rect() { return *panel.GetComponent<platform::RectTransform>(); }
};

} // namespace

TEST(SafeArea, AnchorsThePanelToTheSafeAreaOnTheAxesItConformsTo) {
    struct Case {
        const char* name;
        platform::Rect safe;
        bool conformX, conformY;
        glm::vec2 min, max;
    };
    // Anchors are fractions of the screen size. For y the safe area runs from 100 to 100 + 2100 =
    // 2200 of 2340, about 0.043 to 0.940; with side cut-outs x runs from 60 to 1020 of 1080, about
    // 0.056 to 0.944. An axis that does not conform spans 0 to 1, even where the safe area is
    // inset on it, as in the third case.
    const Case cases[] = {
        {"both", {0, 100, 1080, 2100}, true, true, {0, 100.0f / 2340}, {1, 2200.0f / 2340}},
        {"conform x only", {0, 100, 1080, 2100}, true, false, {0, 0}, {1, 1}},
        {"conform y only", {60, 100, 960, 2100}, false, true, {0, 100.0f / 2340}, {1, 2200.0f / 2340}},
        {"both, side cut-outs",
         {60, 100, 960, 2100},
         true,
         true,
         {60.0f / 1080, 100.0f / 2340},
         {1020.0f / 1080, 2200.0f / 2340}},
    };
    for (const Case& c : cases) {
        Phone phone;
        // Replaces the fixture's safe area before Fit, as a change after it would have no effect.
        phone.engine->GetScreen().SetSafeArea(c.safe);
        SafeArea& area = phone.Fit(c.conformX, c.conformY);
        EXPECT_NEAR(phone.Rect().AnchorMin().x, c.min.x, 1e-5) << c.name;
        EXPECT_NEAR(phone.Rect().AnchorMin().y, c.min.y, 1e-5) << c.name;
        EXPECT_NEAR(phone.Rect().AnchorMax().x, c.max.x, 1e-5) << c.name;
        EXPECT_NEAR(phone.Rect().AnchorMax().y, c.max.y, 1e-5) << c.name;
        EXPECT_EQ(phone.Rect().OffsetMin(), glm::vec2(3, 4)) << c.name;
        EXPECT_EQ(phone.Rect().Pivot(), glm::vec2(0, 1)) << c.name;
        EXPECT_EQ(area.LastSafeArea, c.safe) << c.name << ": the area as reported, not as conformed";
        EXPECT_EQ(area.LastScreenSize, glm::ivec2(1080, 2340)) << c.name;
        EXPECT_EQ(phone.engine.Log.Lines.size(), 0u) << c.name << ": quiet unless logging";
    }
}

TEST(SafeArea, FitsOnlyWhenInitialisedNotOnALaterRotation) {
    Phone phone;
    phone.Fit(true, true);
    const glm::vec2 min = phone.Rect().AnchorMin(), max = phone.Rect().AnchorMax();
    phone.engine->GetScreen().SetSize(2340, 1080);
    // The same phone turned on its side: the insets move from y to x, so a second fitting would
    // visibly change the anchors.
    phone.engine->GetScreen().SetSafeArea({100, 0, 2100, 1080});
    phone.engine.Steps(5);
    EXPECT_EQ(phone.Rect().AnchorMin(), min);
    EXPECT_EQ(phone.Rect().AnchorMax(), max);
}

TEST(SafeArea, LoggingWritesOneLineWithTheConformedArea) {
    Phone phone;
    phone.Fit(true, false, true);
    ASSERT_EQ(phone.engine.Log.Lines.size(), 1u);
    EXPECT_EQ(phone.engine.Log.Lines[0].Level, platform::LogLevel::Info);
    // Only x conforms here, so the line shows y as 0 and h as the full 2340 instead of the
    // reported 100 and 2100.
    EXPECT_EQ(phone.engine.Log.Lines[0].Text,
              "New safe area applied to Panel: x=0, y=0, w=1080, h=2340 on full extents w=1080, h=2340");
}

TEST(SafeArea, WithoutARectTransformItReportsAnErrorAndRemovesItsObject) {
    testing_support::HeadlessEngine engine;
    ecs::World world;
    // The Ref turns false once its object is destroyed, which a plain pointer could not show.
    platform::Ref<platform::SceneObject> bare = &engine->CreateObject("Bare");
    bare->AddBehaviour<SafeArea>().Init(world, world.NewEntity());
    ASSERT_EQ(engine.Log.Count(platform::LogLevel::Error), 1u);
    EXPECT_EQ(engine.Log.Lines[0].Text, "Cannot apply safe area - no RectTransform found on Bare");
    engine.Steps(1);
    EXPECT_FALSE(bare);
}
