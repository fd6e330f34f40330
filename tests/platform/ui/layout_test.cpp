/*
 * Checks the screen rectangles that RectTransform works out from anchors, offsets, pivot,
 * transform, parents and canvas scale. Place writes a Placement onto an object, and ExpectRect
 * compares the resulting ScreenRect with numbers worked out by hand, in pixels with y counted up
 * from the bottom. No test steps a frame, so every change to the screen, the parent or the
 * transform has to show in the next ScreenRect call.
 */
#include "ui_fixture.h"

#include <gtest/gtest.h>

using namespace testing_support;
using platform::Rect;
using platform::RectTransform;
using platform::SceneObject;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float EPS = 1e-3f;
    EXPECT_NEAR(actual.X, expected.X, EPS) << what;
    EXPECT_NEAR(actual.Y, expected.Y, EPS) << what;
    EXPECT_NEAR(actual.Width, expected.Width, EPS) << what;
    EXPECT_NEAR(actual.Height, expected.Height, EPS) << what;
}

// Anchors are fractions of the parent's rectangle, from 0 to 1, and offsets are added to them in
// canvas units. Equal anchors give a fixed size; different ones stretch with the parent. The
// defaults leave the rectangle unmoved and unscaled, with its pivot at the centre.
struct Placement {
    glm::vec2 AnchorMin, AnchorMax, OffsetMin, OffsetMax;
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 Move{0.0f};
    glm::vec2 Scale{1.0f};
};

// Works on boxes that already have a RectTransform and on plain objects, which get one here. It
// overwrites every field, so nothing of an earlier placement remains. The returned reference can
// be kept and asked again after later changes.
RectTransform& Place(SceneObject& o, const Placement& p) {
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect)
        rect = &o.AddBehaviour<RectTransform>();
    rect->SetAnchorMin(p.AnchorMin);
    rect->SetAnchorMax(p.AnchorMax);
    rect->SetOffsetMin(p.OffsetMin);
    rect->SetOffsetMax(p.OffsetMax);
    rect->SetPivot(p.Pivot);
    o.GetTransform().SetLocalPosition({p.Move, 0.0f});
    o.GetTransform().SetLocalScale({p.Scale, 1.0f});
    return *rect;
}

const glm::vec2 CENTRE(0.5f, 0.5f);
// On 1080x1920 the anchor point is (540,960), so the lower left corner is (490,910) and the size
// is 100 by 100.
const Placement FIXED_CENTRED{CENTRE, CENTRE, {-50, -50}, {50, 50}};
// The upper offsets are negative because they reach inwards from the far edges: on 1080x1920 the
// width is 1080 - 10 - 30 = 1040 and the height 1920 - 20 - 40 = 1860.
const Placement STRETCHED_INSET{{0, 0}, {1, 1}, {10, 20}, {-30, -40}};
// Both corners are measured from the top right: on 1080x1920 the left edge is 1080 - 120 = 960 and
// the bottom 1920 - 80 = 1840, with 20 left free on either side.
const Placement TOP_RIGHT_BADGE{{1, 1}, {1, 1}, {-120, -80}, {-20, -20}};
// Anchored across the width but only to the top edge, so the width follows the screen while the
// height stays 200.
const Placement TOP_BAR{{0, 1}, {1, 1}, {0, -200}, {0, 0}};

struct LayoutCase {
    const char* What;
    glm::ivec2 Screen;
    Placement Element;
    Rect Expected;
};

} // namespace

// One element directly under a canvas with one pixel per unit, on a portrait and a landscape screen.
TEST(RectTransformLayout, AnchorsOffsetsPivotAndTheTransformOnBothOrientations) {
    Placement moved = FIXED_CENTRED;
    moved.Move = {100, -50};
    Placement grownAboutCentre = FIXED_CENTRED;
    grownAboutCentre.Scale = {2, 2};
    Placement grownAboutCorner = FIXED_CENTRED;
    // With the pivot in the lower left corner, that corner stays at (490,910) while the size
    // becomes 200 by 50. About a centred pivot the corner would move as well.
    grownAboutCorner.Scale = {2, 0.5f};
    grownAboutCorner.Pivot = {0, 0};
    Placement mirrored = FIXED_CENTRED;
    // A negative scale swaps the left and right edges; the reported width must still be positive,
    // not -100.
    mirrored.Scale = {-1, 1};
    Placement stretchedAndMoved = STRETCHED_INSET;
    // A move shifts a stretched rectangle without resizing it: the left edge goes from 10 to 0 and
    // the width stays 1040.
    stretchedAndMoved.Move = {-10, 0};

    const LayoutCase cases[] = {
        {"fixed size, centred, portrait", {1080, 1920}, FIXED_CENTRED, {490, 910, 100, 100}},
        {"fixed size, centred, landscape", {1920, 1080}, FIXED_CENTRED, {910, 490, 100, 100}},
        {"stretched with insets, portrait", {1080, 1920}, STRETCHED_INSET, {10, 20, 1040, 1860}},
        {"stretched with insets, landscape", {1920, 1080}, STRETCHED_INSET, {10, 20, 1880, 1020}},
        {"fixed size at the top right corner", {1080, 1920}, TOP_RIGHT_BADGE, {960, 1840, 100, 60}},
        {"same corner, landscape", {1920, 1080}, TOP_RIGHT_BADGE, {1800, 1000, 100, 60}},
        {"stretched across the top, portrait", {1080, 1920}, TOP_BAR, {0, 1720, 1080, 200}},
        {"stretched across the top, small landscape", {960, 540}, TOP_BAR, {0, 340, 960, 200}},
        {"moved by the transform", {1080, 1920}, moved, {590, 860, 100, 100}},
        {"scaled about a centred pivot", {1080, 1920}, grownAboutCentre, {440, 860, 200, 200}},
        {"scaled about a corner pivot", {1080, 1920}, grownAboutCorner, {490, 910, 200, 50}},
        {"a mirroring scale keeps the rectangle", {1080, 1920}, mirrored, {490, 910, 100, 100}},
        {"stretched and moved", {1080, 1920}, stretchedAndMoved, {0, 20, 1040, 1860}},
    };
    for (const LayoutCase& c : cases) {
        UiScene ui(c.Screen.x, c.Screen.y);
        SceneObject& canvas = ui.Canvas("canvas");
        SceneObject& element = ui.Box(canvas, "element", {});
        ExpectRect(Place(element, c.Element).ScreenRect(), c.Expected, c.What);
    }
}

TEST(RectTransformLayout, FollowsTheScreenWhenItTurns) {
    UiScene ui(1080, 1920);
    SceneObject& element = ui.Box(ui.Canvas("canvas"), "element", {});
    const RectTransform& rect = Place(element, TOP_RIGHT_BADGE);
    ExpectRect(rect.ScreenRect(), {960, 1840, 100, 60}, "portrait");
    // The rectangle is not placed again: the same reference must give the new corner, 1920 - 120 =
    // 1800 and 1080 - 80 = 1000.
    ui.engine->GetScreen().SetSize(1920, 1080);
    ExpectRect(rect.ScreenRect(), {1800, 1000, 100, 60}, "asked again after the turn");
}

// A reference resolution turns canvas units into pixels: offsets and moves scale, anchors do not.
TEST(RectTransformLayout, CanvasReferenceResolutionScalesUnitsToTheScreen) {
    struct ScaleCase {
        const char* What;
        glm::ivec2 Screen;
        // Weighs the two ratios of screen to reference: 0 takes the width's, 1 the height's.
        // Values between blend their logarithms, so at 0.5 the ratios 16/9 and 9/16 cancel to
        // exactly 1, where a plain average would give about 1.17.
        float Match;
        float PixelsPerUnit;
    };
    const ScaleCase cases[] = {
        {"the reference phone itself", {1080, 1920}, 0.5f, 1.0f},
        {"a phone half the size", {540, 960}, 0.5f, 0.5f},
        {"landscape, matching the width", {1920, 1080}, 0.0f, 1920.0f / 1080.0f},
        {"landscape, matching the height", {1920, 1080}, 1.0f, 1080.0f / 1920.0f},
        {"landscape, half-way in log space", {1920, 1080}, 0.5f, 1.0f},
        {"a wider phone, matching the width", {1440, 2560}, 0.0f, 1440.0f / 1080.0f},
    };
    for (const ScaleCase& c : cases) {
        UiScene ui(c.Screen.x, c.Screen.y);
        SceneObject& canvasObject = ui.Canvas("canvas");
        auto& canvas = *canvasObject.GetComponent<platform::Canvas>();
        canvas.SetReferenceResolution({1080, 1920});
        canvas.SetMatchWidthOrHeight(c.Match);
        EXPECT_NEAR(canvas.ScaleFactor(ui.engine->GetScreen()), c.PixelsPerUnit, 1e-4f) << c.What;

        const float w = static_cast<float>(c.Screen.x), h = static_cast<float>(c.Screen.y);
        const float k = c.PixelsPerUnit;
        Placement movedSquare = FIXED_CENTRED;
        movedSquare.Move = {100, 0};
        SceneObject& square = ui.Box(canvasObject, "square", {});
        // The half-size phone has k = 0.5, so the left edge is 270 + (100 - 50) * 0.5 = 295 and
        // the side 50 pixels. The centre comes from the real screen size and is not multiplied by
        // k.
        ExpectRect(Place(square, movedSquare).ScreenRect(),
                   {w / 2 + (100 - 50) * k, h / 2 - 50 * k, 100 * k, 100 * k},
                   std::string(c.What) + ": square");
        SceneObject& panel = ui.Box(canvasObject, "panel", {});
        // The far edges take the sum of both insets: 10 + 30 = 40 units off the width and 20 + 40
        // = 60 off the height, each times k.
        ExpectRect(Place(panel, STRETCHED_INSET).ScreenRect(), {10 * k, 20 * k, w - 40 * k, h - 60 * k},
                   std::string(c.What) + ": stretched panel");
    }
}

TEST(RectTransformLayout, NestedRectanglesLayOutInsideTheirParent) {
    UiScene ui(1080, 1920);
    SceneObject& canvas = ui.Canvas("canvas");
    SceneObject& panel = ui.Box(canvas, "panel", {});
    Place(panel, {{0, 0}, {1, 0.5f}, {40, 40}, {-40, -40}}); // lower half, 40 px inside: 40,40 1000x880
    SceneObject& header = ui.Box(panel, "header", {});
    // The panel's top edge is 40 + 880 = 920, so a header 100 high starts at 820.
    const Placement headerPlacement{{0, 1}, {1, 1}, {0, -100}, {0, 0}};
    const RectTransform& headerRect = Place(header, headerPlacement);
    SceneObject& icon = ui.Box(header, "icon", {});
    // The header's middle is at y = 870, so the icon runs from 840 to 900, and from x = 40 + 10 =
    // 50.
    const RectTransform& iconRect = Place(icon, {{0, 0.5f}, {0, 0.5f}, {10, -30}, {70, 30}});

    ExpectRect(panel.GetComponent<RectTransform>()->ScreenRect(), {40, 40, 1000, 880}, "panel");
    ExpectRect(headerRect.ScreenRect(), {40, 820, 1000, 100}, "header: the top of the panel");
    ExpectRect(iconRect.ScreenRect(), {50, 840, 60, 60}, "icon: left middle of the header");

    // An object with no rectangle of its own between two rectangles passes the parent through.
    SceneObject& group = ui.engine->CreateObject("group");
    group.SetParent(&header);
    // A large position on purpose: if the plain object's transform counted, the icon would be far
    // from where it was.
    group.GetTransform().SetLocalPosition({500, 500, 0});
    icon.SetParent(&group);
    ExpectRect(iconRect.ScreenRect(), {50, 840, 60, 60}, "icon under a plain object");
    icon.SetParent(&header);

    // Moving the panel carries everything inside it.
    panel.GetTransform().SetLocalPosition({0, 100, 0});
    ExpectRect(iconRect.ScreenRect(), {50, 940, 60, 60}, "icon after the panel moved up");
}

// A pop on a button must grow its label and icon with it, and push an off-centre icon outwards.
TEST(RectTransformLayout, ChildrenScaleWithTheirParent) {
    UiScene ui(1080, 1920);
    SceneObject& canvas = ui.Canvas("canvas");
    SceneObject& button = ui.Box(canvas, "button", {});
    const RectTransform& buttonRect = Place(button, {CENTRE, CENTRE, {-200, -50}, {200, 50}});
    SceneObject& icon = ui.Box(button, "icon", {});
    // Anchored to the button's right edge at x = 740, so it starts at 740 - 90 = 650.
    const RectTransform& iconRect = Place(icon, {{1, 0.5f}, {1, 0.5f}, {-90, -40}, {-10, 40}});
    ExpectRect(buttonRect.ScreenRect(), {340, 910, 400, 100}, "button at rest");
    ExpectRect(iconRect.ScreenRect(), {650, 920, 80, 80}, "icon at rest");

    button.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    ExpectRect(buttonRect.ScreenRect(), {240, 885, 600, 150}, "button popped");
    // About the button's centre (540, 960): 650 -> 705, 730 -> 825, 920 -> 900.
    ExpectRect(iconRect.ScreenRect(), {705, 900, 120, 120}, "icon popped with it");

    button.GetTransform().SetLocalPosition({100, 0, 0});
    // The button's move of 100 counts in full, but the icon's -10 grows to -15 inside the scaled
    // button: 705 + 100 - 15 = 790.
    icon.GetTransform().SetLocalPosition({-10, 0, 0});
    ExpectRect(iconRect.ScreenRect(), {790, 900, 120, 120},
               "the icon's own move is scaled by the button too");
}

TEST(RectTransformLayout, CanvasFillsTheScreenAndLooseRectanglesUseThePlainScreen) {
    UiScene ui(720, 1280);
    SceneObject& canvasObject = ui.Canvas("canvas");
    // Gives the canvas a tiny, moved and shrunken placement, so a result that used any of it could
    // not fill the screen.
    Place(canvasObject, {CENTRE, CENTRE, {-10, -10}, {10, 10}, CENTRE, {300, 300}, {0.1f, 0.1f}});
    // 720 / 360 and 1280 / 640 are both 2, so the factor is 2 whichever side is matched. The inner
    // square becomes 200 pixels wide and starts at 360 - 100 = 260.
    canvasObject.GetComponent<platform::Canvas>()->SetReferenceResolution({360, 640});
    ExpectRect(canvasObject.GetComponent<RectTransform>()->ScreenRect(), {0, 0, 720, 1280},
               "a canvas ignores its own fields");
    SceneObject& inside = ui.Box(canvasObject, "inside", {});
    ExpectRect(Place(inside, FIXED_CENTRED).ScreenRect(), {260, 540, 200, 200}, "two pixels per unit");

    SceneObject& loose = ui.engine->CreateObject("loose");
    // With no canvas above it, the same placement keeps its 100 pixels and starts at 360 - 50 =
    // 310; the other canvas's factor must not reach it.
    ExpectRect(Place(loose, FIXED_CENTRED).ScreenRect(), {310, 590, 100, 100},
               "no canvas: one pixel per unit");
    EXPECT_EQ(loose.GetComponent<RectTransform>()->OwningCanvas(), nullptr);
    EXPECT_EQ(inside.GetComponent<RectTransform>()->OwningCanvas(),
              canvasObject.GetComponent<platform::Canvas>());
}
