/*
 * Feeds pointer input into the engine and compares the lines that probes write, in order, with the
 * events expected. Points are given y up and flipped to top-left pixels on the way in. Down and Up
 * each run one frame, so a gesture normally spans two; tests about a press and release sharing a
 * frame queue both on the input themselves and step once. The button test uses a real Button and
 * keeps a probe on its parent to see what gets past it.
 */
#include "platform/ui/button.h"
#include "ui_fixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace testing_support;
using platform::SceneObject;
using Journal = std::vector<std::string>;

namespace {

// A menu with two buttons side by side; "play" has a label inside it that takes nothing itself.
//   play (100,100)-(500,300)   label (200,150)-(400,250)   shop (600,100)-(1000,300)
struct Menu {
    Menu() {
        canvas = &ui.Canvas("canvas");
        play = &ui.Box(*canvas, "play", {100, 100, 400, 200});
        // Box takes screen pixels and subtracts its parent's corner, so the label is stored at
        // (100, 50) inside play. It has an image to be hit but no probe, so its presses must
        // climb.
        label = &ui.Box(*play, "label", {200, 150, 200, 100});
        shop = &ui.Box(*canvas, "shop", {600, 100, 400, 200});
        ui.Probe(*play);
        ui.Probe(*shop);
        ui.engine.Steps(1);
    }
    UiScene ui;
    SceneObject *canvas, *play, *label, *shop;
};

// ON_PLAY is left of the label, whose x starts at 200, while ON_LABEL lies inside both boxes.
// ON_NOTHING is above both buttons, over the bare canvas, which has no image.
const glm::vec2 ON_PLAY(150, 200), ON_LABEL(300, 200), ON_SHOP(800, 200), ON_NOTHING(540, 1500);

} // namespace

// The release goes to the button that took the press, wherever the pointer ends. A click also
// needs the release to lead to that same button: from ON_PLAY to ON_LABEL the hits differ, but the
// label's climbs to play, so it counts.
TEST(PointerEvents, PressReleaseAndClick) {
    struct Gesture {
        const char* What;
        glm::vec2 DownAt, UpAt;
        Journal Expected;
    };
    const Gesture gestures[] = {
        {"press and release on a button", ON_PLAY, ON_PLAY, {"Down play", "Up play", "Click play"}},
        {"a press on a label climbs to its button",
         ON_LABEL,
         ON_LABEL,
         {"Down play", "Up play", "Click play"}},
        {"released elsewhere on the same button", ON_PLAY, ON_LABEL, {"Down play", "Up play", "Click play"}},
        {"released on another button: no click, and nothing for that one",
         ON_PLAY,
         ON_SHOP,
         {"Down play", "Up play"}},
        {"released on nothing", ON_SHOP, ON_NOTHING, {"Down shop", "Up shop"}},
        {"pressed on nothing, released on a button", ON_NOTHING, ON_PLAY, {}},
    };
    for (const Gesture& g : gestures) {
        Menu menu;
        menu.ui.Down(g.DownAt);
        menu.ui.Up(g.UpAt);
        EXPECT_EQ(menu.ui.Journal, g.Expected) << g.What;
    }
}

TEST(PointerEvents, ATapWithinOneFrameIsStillAClick) {
    Menu menu;
    const glm::vec2 p = menu.ui.TopLeft(ON_SHOP);
    menu.ui.engine->GetInput().PointerDown(p.x, p.y);
    menu.ui.engine->GetInput().PointerUp(p.x, p.y);
    menu.ui.engine.Steps(1);
    EXPECT_EQ(menu.ui.Journal, (Journal{"Down shop", "Up shop", "Click shop"}));
}

TEST(PointerEvents, EventDataCarriesThePressAndTheLatestPosition) {
    Menu menu;
    auto& probe = *menu.play->GetComponent<PointerProbe>();
    menu.ui.Down(ON_PLAY);
    EXPECT_EQ(probe.Last.Position, menu.ui.TopLeft(ON_PLAY));
    EXPECT_EQ(probe.Last.PointerId, 0);
    const glm::vec2 moved = menu.ui.TopLeft({160, 210});
    menu.ui.engine->GetInput().PointerMove(moved.x, moved.y);
    menu.ui.engine.Steps(1);
    menu.ui.Up(ON_LABEL);
    // Last is overwritten by each event, so after the release it holds the click's data: Position
    // has moved to (300, 1720) while PressPosition stays at (150, 1720).
    EXPECT_EQ(probe.Last.Position, menu.ui.TopLeft(ON_LABEL));
    EXPECT_EQ(probe.Last.PressPosition, menu.ui.TopLeft(ON_PLAY));
    EXPECT_EQ(menu.ui.Journal, (Journal{"Down play", "Up play", "Click play"}))
        << "a move alone does nothing";
}

// Each event goes to the nearest object taking it, to every behaviour there that takes it, in order.
TEST(PointerEvents, EachEventBubblesToTheNearestObjectTakingIt) {
    UiScene ui;
    SceneObject& canvas = ui.Canvas("canvas");
    SceneObject& list = ui.Box(canvas, "list", {0, 0, 1080, 1000});
    SceneObject& card = ui.Box(list, "card", {100, 100, 800, 300});
    SceneObject& icon = ui.Box(card, "icon", {150, 150, 100, 100});
    ui.Probe(list);
    ui.Probe(card, platform::POINTER_DOWN | platform::POINTER_UP, "#1");
    ui.Probe(card, platform::POINTER_DOWN, "#2");
    PointerProbe& quiet = ui.Probe(card, platform::POINTER_DOWN, "#3");
    quiet.SetEnabled(false);
    ui.Probe(icon, platform::POINTER_CLICK);
    ui.engine.Steps(1);

    // The point hits the icon, and each event then climbs on its own from there. Down passes the
    // icon and stops at the card, where #1 and #2 take it and the disabled #3 does not; Up finds
    // only #1; Click stops at the icon itself.
    ui.Tap({200, 200});
    EXPECT_EQ(ui.Journal, (Journal{"Down card#1", "Down card#2", "Up card#1", "Click icon"}));

    // With nothing on the card taking presses any more, they climb on to the list.
    ui.Journal.clear();
    for (auto* probe : card.GetComponents<PointerProbe>())
        probe->SetEnabled(false);
    ui.Tap({200, 200});
    EXPECT_EQ(ui.Journal, (Journal{"Down list", "Up list", "Click icon"}));
}

TEST(PointerEvents, AnObjectTakingNoPressStillGetsItsReleaseAndClick) {
    UiScene ui;
    SceneObject& tile = ui.Box(ui.Canvas("canvas"), "tile", {0, 0, 500, 500});
    ui.Probe(tile, platform::POINTER_UP | platform::POINTER_CLICK);
    ui.engine.Steps(1);
    // Neither the tile nor the bare canvas takes Down, so the press has no taker, yet Up and Click
    // still reach the tile.
    ui.Tap({250, 250});
    EXPECT_EQ(ui.Journal, (Journal{"Up tile", "Click tile"}));
}

TEST(PointerEvents, ObjectsGoneBeforeTheReleaseAreSkippedQuietly) {
    struct Loss {
        const char* What;
        std::function<void(Menu&)> Between;
        Journal Expected;
    };
    const Loss losses[] = {
        {"the button is destroyed", [](Menu& m) { m.ui.engine->Destroy(*m.play); }, {"Down play"}},
        {"its canvas is destroyed", [](Menu& m) { m.ui.engine->Destroy(*m.canvas); }, {"Down play"}},
        {"the button is deactivated", [](Menu& m) { m.play->SetActive(false); }, {"Down play"}},
        {"its handler is disabled",
         [](Menu& m) { m.play->GetComponent<PointerProbe>()->SetEnabled(false); },
         {"Down play"}},
    };
    for (const Loss& loss : losses) {
        Menu menu;
        menu.ui.Down(ON_LABEL);
        // Play has taken the press by now. The loss comes between the two input frames, so the
        // release finds no live handler and must leave neither an Up nor a log line.
        loss.Between(menu);
        menu.ui.engine.Steps(1); // a destroy takes effect at the end of this frame
        menu.ui.Up(ON_LABEL);
        EXPECT_EQ(menu.ui.Journal, loss.Expected) << loss.What;
        EXPECT_TRUE(menu.ui.engine.Log.Lines.empty()) << loss.What;
    }
}

TEST(PointerEvents, ADestroyQueuedInThePressFrameCountsAtOnce) {
    Menu menu;
    const glm::vec2 p = menu.ui.TopLeft(ON_PLAY);
    menu.ui.engine->GetInput().PointerDown(p.x, p.y);
    menu.ui.engine->GetInput().PointerUp(p.x, p.y);
    // Queued after both pointer events but before the step that handles them, so a destroy still
    // pending already has to bar its object.
    menu.ui.engine->Destroy(*menu.play);
    menu.ui.engine.Steps(1);
    EXPECT_TRUE(menu.ui.Journal.empty())
        << "the object goes at the end of the frame, but takes nothing first";
}

TEST(PointerEvents, ASecondPressWithoutAReleaseEndsTheFirstUnclicked) {
    Menu menu;
    menu.ui.Down(ON_PLAY);
    // The unfinished press on play is closed first, with Up and no Click, before shop gets its
    // Down.
    menu.ui.Down(ON_SHOP);
    menu.ui.Up(ON_SHOP);
    EXPECT_EQ(menu.ui.Journal, (Journal{"Down play", "Up play", "Down shop", "Up shop", "Click shop"}));
}

TEST(ButtonPresses, ClickOnlyWhenInteractableAndReleasedOnIt) {
    struct ButtonCase {
        const char* What;
        bool Interactable;
        bool ButtonEnabled;
        glm::vec2 UpAt;
        int Clicks;
        Journal Parent; // what the button's parent, which takes every event, is told
    };
    // OFF_BUTTON is outside the button but still on the panel, whose y runs to 1000. A release
    // there lands on the panel, yet the panel is told nothing, because the button took the press.
    const glm::vec2 ON_BUTTON(300, 300), OFF_BUTTON(300, 800);
    const ButtonCase cases[] = {
        {"a plain click", true, true, ON_BUTTON, 1, {}},
        {"released off the button", true, true, OFF_BUTTON, 0, {}},
        {"not interactable: the press is taken and nothing happens", false, true, ON_BUTTON, 0, {}},
        {"a disabled button lets the press climb past it",
         true,
         false,
         ON_BUTTON,
         0,
         {"Down panel", "Up panel", "Click panel"}},
    };
    for (const ButtonCase& c : cases) {
        UiScene ui;
        SceneObject& panel = ui.Box(ui.Canvas("canvas"), "panel", {0, 0, 1080, 1000});
        ui.Probe(panel);
        SceneObject& object = ui.Box(panel, "button", {200, 200, 200, 200});
        auto& button = object.AddBehaviour<platform::Button>();
        button.SetInteractable(c.Interactable);
        button.SetEnabled(c.ButtonEnabled);
        int clicks = 0;
        button.OnClick().AddListener([&] { ++clicks; });
        ui.engine.Steps(1);

        ui.Down(ON_BUTTON);
        EXPECT_EQ(button.Pressed(), c.Interactable && c.ButtonEnabled) << c.What << ": while held";
        ui.Up(c.UpAt);
        EXPECT_FALSE(button.Pressed()) << c.What << ": after the release";
        EXPECT_EQ(clicks, c.Clicks) << c.What;
        EXPECT_EQ(ui.Journal, c.Parent) << c.What;
    }
}
