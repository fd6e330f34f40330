/*
 * Checks which UI object a screen point hits, and where a named object is found. Each case builds
 * the two-canvas scene anew, changes one thing and asks for the name under a point. The scene's
 * rectangles and points count y upwards from the bottom of the screen, while Raycast and
 * LocateUIObject use pixels from the top left, so points are converted with TopLeft or by
 * subtracting from the screen height.
 */
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace testing_support;
using platform::SceneObject;

namespace {

// Two canvases over a portrait screen. "menu" (sort order 0) holds a panel with a button on it and
// a label inside the button; "popup" (sort order 1) holds a dialog that overlaps the panel's right
// half. The popup canvas is made first, so drawing order never comes from the order of creation.
//
//   panel  (100,100)-(700,700)   button (200,200)-(400,300)   label (250,225)-(350,275)
//   dialog (500,100)-(900,500)
struct TwoCanvases {
    TwoCanvases() {
        popup = &ui.Canvas("popup", 1);
        menu = &ui.Canvas("menu", 0);
        panel = &ui.Box(*menu, "panel", {100, 100, 600, 600});
        button = &ui.Box(*panel, "button", {200, 200, 200, 100});
        label = &ui.Box(*button, "label", {250, 225, 100, 50}, false);
        label->AddBehaviour<platform::Text>().SetValue("Play");
        dialog = &ui.Box(*popup, "dialog", {500, 100, 400, 400});
    }
    // Dereferences without a check, so the object must already carry a component of type T.
    template <class T> T& Get(SceneObject* o) { return *o->GetComponent<T>(); }

    UiScene ui;
    SceneObject *popup, *menu, *panel, *button, *label, *dialog;
};

// Lies inside the panel, the button and the label at once, and is also the centre of the button.
const glm::vec2 ON_LABEL(300, 250);
// Inside the button but left of the label, which begins at x = 250.
const glm::vec2 ON_BUTTON_EDGE(210, 210);
// Inside both the panel, which ends at x = 700, and the dialog, which begins at x = 500, so the
// order of the canvases decides.
const glm::vec2 PANEL_UNDER_DIALOG(600, 300);
// Above the button and left of the dialog; it also stays clear of everything the cases add or
// move, so it can serve as a control point.
const glm::vec2 PANEL_ONLY(300, 600);
// Right of the panel's edge at x = 700, so with the dialog gone there is nothing left to hit.
const glm::vec2 DIALOG_ONLY(800, 300);
const glm::vec2 NOWHERE(1000, 1800);

struct HitCase {
    const char* What;
    // Runs after the scene's first frame, and no frame follows it before the ray-cast, so the hit
    // test has to see the change at once.
    std::function<void(TwoCanvases&)> Arrange;
    glm::vec2 Point;
    const char* Expected; // "" for nothing
};

} // namespace

TEST(UIRaycast, FindsTheTopmostTargetUnderThePoint) {
    const auto nothing = [](TwoCanvases&) {
    };
    const HitCase cases[] = {
        {"the higher sort order wins where canvases overlap", nothing, PANEL_UNDER_DIALOG, "dialog"},
        {"sort order, not scene order: flipped",
         [](TwoCanvases& s) { s.Get<platform::Canvas>(s.menu).SetSortOrder(2); }, PANEL_UNDER_DIALOG,
         "panel"},
        {"equal sort orders: the canvas later in the scene is on top",
         [](TwoCanvases& s) { s.Get<platform::Canvas>(s.popup).SetSortOrder(0); }, PANEL_UNDER_DIALOG,
         "panel"},
        {"a child is drawn over its parent", nothing, ON_BUTTON_EDGE, "button"},
        {"a text is a target too, over its parent", nothing, ON_LABEL, "label"},
        {"a later sibling is drawn over an earlier one's children",
         [](TwoCanvases& s) {
             // Covers (150,150)-(450,450), which contains the label's point. It comes after the
             // panel in the menu, so it beats even the panel's grandchild.
             s.ui.Box(*s.menu, "cover", {150, 150, 300, 300});
         },
         ON_LABEL, "cover"},
        {"an earlier sibling stays under the later one's children",
         [](TwoCanvases& s) {
             // Made last, this box would win like the cover above; taking the panel out and
             // putting it back moves the panel behind it in the child order.
             s.ui.Box(*s.menu, "under", {150, 150, 300, 300});
             s.panel->SetParent(nullptr); // back in as the last child
             s.panel->SetParent(s.menu);
         },
         ON_LABEL, "label"},
        {"a disabled raycaster lets presses through its canvas",
         [](TwoCanvases& s) { s.Get<platform::GraphicRaycaster>(s.popup).SetEnabled(false); },
         PANEL_UNDER_DIALOG, "panel"},
        {"a canvas with no raycaster takes nothing",
         [](TwoCanvases& s) { s.ui.engine->Destroy(s.Get<platform::GraphicRaycaster>(s.popup)); },
         PANEL_UNDER_DIALOG, "panel"},
        {"a disabled canvas takes nothing",
         [](TwoCanvases& s) { s.Get<platform::Canvas>(s.popup).SetEnabled(false); }, PANEL_UNDER_DIALOG,
         "panel"},
        {"an inactive canvas object takes nothing", [](TwoCanvases& s) { s.popup->SetActive(false); },
         DIALOG_ONLY, ""},
        {"an inactive object is not hit", [](TwoCanvases& s) { s.dialog->SetActive(false); },
         PANEL_UNDER_DIALOG, "panel"},
        {"children of an inactive object are not hit", [](TwoCanvases& s) { s.button->SetActive(false); },
         ON_LABEL, "panel"},
        {"a disabled graphic is not hit",
         [](TwoCanvases& s) { s.Get<platform::Image>(s.dialog).SetEnabled(false); }, PANEL_UNDER_DIALOG,
         "panel"},
        {"a graphic that is no ray-cast target is not hit",
         [](TwoCanvases& s) { s.Get<platform::Text>(s.label).SetRaycastTarget(false); }, ON_LABEL, "button"},
        {"an object with a rectangle and no graphic is not hit",
         [](TwoCanvases& s) { s.ui.engine->Destroy(s.Get<platform::Image>(s.dialog)); }, DIALOG_ONLY, ""},
        {"a destroyed object is not hit, even before the frame ends",
         [](TwoCanvases& s) { s.ui.engine->Destroy(*s.dialog); }, PANEL_UNDER_DIALOG, "panel"},
        {"rectangle edges count", nothing, {100, 700}, "panel"},
        {"nothing under the point", nothing, NOWHERE, ""},
        {"a moved object is hit where it is now",
         [](TwoCanvases& s) {
             // Lifts the dialog from y = 100..500 to 1300..1700, so the point is now its centre.
             s.dialog->GetTransform().SetLocalPosition({0, 1200, 0});
         },
         {700, 1500},
         "dialog"},
        {"a popped button is hit where it is drawn, its label with it",
         [](TwoCanvases& s) {
             // Growing about its centre (300,250), the button comes to span (150,175)-(450,325).
             // The point (420,310) lies outside the resting button, and outside the grown label
             // too, which ends at x = 375 and y = 287.5.
             s.button->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
         },
         {420, 310},
         "button"},
        {"a canvas in the persistent scene takes presses",
         [](TwoCanvases& s) {
             SceneObject& overlay = s.ui.Canvas("overlay", 5, true, &s.ui.engine->PersistentScene());
             s.ui.Box(overlay, "toast", {0, 1700, 1080, 220});
         },
         {540, 1800},
         "toast"},
        {"equal sort orders: a canvas of the persistent scene is under the loaded scene's",
         [](TwoCanvases& s) {
             // Shares sort order 1 with the popup, and its toast contains the tested point, so
             // only the order of the scenes can decide.
             SceneObject& overlay = s.ui.Canvas("overlay", 1, true, &s.ui.engine->PersistentScene());
             s.ui.Box(overlay, "toast", {550, 250, 100, 100});
         },
         PANEL_UNDER_DIALOG, "dialog"},
        {"equal sort orders: a canvas nested in another is walked after it, so on top",
         [](TwoCanvases& s) {
             SceneObject& inner = s.ui.Canvas("inner", 1);
             // The canvas is made on its own and then hung under the popup; with both at sort
             // order 1, its place in the walk decides.
             inner.SetParent(s.popup);
             s.ui.Box(inner, "tooltip", {550, 250, 100, 100});
         },
         PANEL_UNDER_DIALOG, "tooltip"},
        {"a canvas nested in another is its own canvas, with its own sort order",
         [](TwoCanvases& s) {
             // Sort order 3 must beat the popup's 1 although the parent canvas has only 0.
             SceneObject& inner = s.ui.Canvas("inner", 3);
             inner.SetParent(s.menu);
             s.ui.Box(inner, "tooltip", {550, 250, 100, 100});
         },
         PANEL_UNDER_DIALOG, "tooltip"},
    };
    for (const HitCase& c : cases) {
        // A fresh scene for each case keeps one arrangement from leaking into the next.
        TwoCanvases scene;
        scene.ui.engine.Steps(1);
        c.Arrange(scene);
        EXPECT_EQ(scene.ui.HitName(c.Point), c.Expected) << c.What;
        // The control point must still give the panel, which catches a change that switches off
        // more than it was meant to.
        EXPECT_EQ(scene.ui.HitName(PANEL_ONLY), "panel") << c.What << ": the rest is untouched";
    }
}

TEST(UIRaycast, AReportedHitSaysItCameFromTheUI) {
    TwoCanvases scene;
    const platform::PointerHit hit = scene.ui.engine->UIEvents().Raycast(scene.ui.TopLeft(DIALOG_ONLY));
    EXPECT_EQ(hit.Object, scene.dialog);
    EXPECT_TRUE(hit.FromUI);
    EXPECT_EQ(scene.ui.engine->UIEvents().Raycast(scene.ui.TopLeft(NOWHERE)).Object, nullptr);
}

TEST(UIRaycast, TopLeftPointsAreTurnedWithTheScreenHeight) {
    // A thin strip at the bottom of the screen: y = 0..10 from the bottom is 1910..1920 from the top.
    UiScene ui(1080, 1920);
    ui.Box(ui.Canvas("canvas"), "strip", {0, 0, 1080, 10});
    // 1920 - 1915 = 5 from the bottom, inside the strip. The point at 5 from the top is 1915 from
    // the bottom and misses, so a forgotten flip would fail both checks.
    EXPECT_EQ(ui.engine->UIEvents().Raycast({540, 1915}).Object->Name(), "strip");
    EXPECT_EQ(ui.engine->UIEvents().Raycast({540, 5}).Object, nullptr);
    ui.engine->GetScreen().SetSize(1920, 1080);
    // The height is now 1080, so 1080 - 1075 = 5 is inside the strip again; a height remembered
    // from before the turn would miss.
    EXPECT_EQ(ui.engine->UIEvents().Raycast({540, 1075}).Object->Name(), "strip") << "after a turn";
}

TEST(LocateUIObject, GivesTheCentreInTopLeftPixels) {
    TwoCanvases scene;
    auto& events = scene.ui.engine->UIEvents();
    const auto at = events.LocateUIObject("button");
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 300.0f, 1e-3f);
    EXPECT_NEAR(at->y, 1920.0f - 250.0f, 1e-3f);
    // The label covers the button's centre, so finding an object by name and tapping there may hit
    // a child of it.
    EXPECT_EQ(events.Raycast(*at).Object, scene.label) << "a tap there lands on what is drawn there";

    EXPECT_FALSE(events.LocateUIObject("nobody").has_value());
    scene.button->SetActive(false);
    EXPECT_FALSE(events.LocateUIObject("button").has_value()) << "inactive";
    EXPECT_FALSE(events.LocateUIObject("label").has_value()) << "under an inactive parent";

    // The first active one of a name in scene order: the popup canvas was made before the menu.
    scene.button->SetActive(true);
    // Its centre is 1850 from the bottom, so 1920 - 1850 = 70 from the top. Once it is inactive
    // the search falls through to the menu's button at 1670.
    SceneObject& twin = scene.ui.Box(*scene.popup, "button", {0, 1800, 100, 100});
    EXPECT_NEAR(events.LocateUIObject("button")->y, 70.0f, 1e-3f);
    twin.SetActive(false);
    EXPECT_NEAR(events.LocateUIObject("button")->y, 1670.0f, 1e-3f);
}
